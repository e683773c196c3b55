#pragma once
// System fonts made from the menu's font values at one resolution, kept so that a
// paint selects fonts instead of creating them.
#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/menu/menu_style.hpp"
#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

class MenuFontCache {
public:
    static constexpr std::size_t kCapacity = 32;  // a preset uses a handful; the oldest go beyond this

    explicit MenuFontCache(int dpi = USER_DEFAULT_SCREEN_DPI) noexcept;
    MenuFontCache(const MenuFontCache&) = delete;
    MenuFontCache& operator=(const MenuFontCache&) = delete;

    [[nodiscard]] int dpi() const noexcept { return dpi_; }
    // Changes the resolution; the fonts made for the old one are deleted.
    void setDpi(int dpi) noexcept;

    // The font (ClearType quality), made on first use; nullptr when the system refuses it.
    // It stays valid until setDpi, or until kCapacity other fonts have been made after it.
    [[nodiscard]] HFONT get(const menu::MenuFont& font);
    // The character height without internal leading: the point size at this resolution,
    // or, for size 0, that of the font the system picks.
    [[nodiscard]] int pixelHeight(const menu::MenuFont& font);
    // The width of the text on one line in the font, as DrawText lays it out; 0 when it cannot be measured.
    [[nodiscard]] int textWidth(std::u16string_view text, const menu::MenuFont& font);
    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

    // The font request for the value at the resolution: an empty face or size 0 leaves that choice to the system.
    [[nodiscard]] static LOGFONTW describe(const menu::MenuFont& font, int dpi) noexcept;

private:
    struct Entry {
        menu::MenuFont description;
        Font font;
    };
    std::vector<Entry> entries_;  // oldest first
    int dpi_;
};

}  // namespace tolvane::win32
