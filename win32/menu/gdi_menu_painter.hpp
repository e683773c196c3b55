#pragma once
// The menu painted with GDI into one device context, normally a back buffer that the
// window copies to the screen in one step, so sliding and hovering never flicker.
#include <windows.h>

#include "core/menu/menu_painter.hpp"
#include "win32/menu/menu_font_cache.hpp"
#include "win32/menu/win32_menu_images.hpp"

namespace tolvane::win32 {

class GdiMenuPainter final : public menu::MenuPainter {
public:
    // Draws into dc with fonts from the cache (at its resolution) and images from the lists.
    GdiMenuPainter(HDC dc, MenuFontCache& fonts, Win32MenuImages& images) noexcept;
    ~GdiMenuPainter() override;

    void fillRect(const menu::Rect& rect, menu::Color color) override;
    void drawHeader(const menu::HeaderPaint& header) override;
    void drawItem(const menu::ItemPaint& item) override;
    void drawScrollButton(const menu::ScrollButtonPaint& button) override;

private:
    [[nodiscard]] int scaled(int pixelsAt96) const noexcept;
    void drawText(std::u16string_view text, const menu::Rect& box, const menu::MenuFont& font, menu::Color color,
                  UINT alignment);

    HDC dc_;
    MenuFontCache& fonts_;
    Win32MenuImages& images_;
    int savedState_;
};

}  // namespace tolvane::win32
