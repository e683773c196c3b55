#pragma once
// Fonts and colours of the menu as plain values; the painter turns them into
// system fonts and brushes.
#include <cstdint>
#include <string>

namespace tolvane::menu {

// A Windows colour value: red in the low byte, then green, then blue (0x00BBGGRR).
using Color = std::uint32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

// A font as the presets describe it. An empty face or a size of 0 leaves that
// choice to the system, as a font request with those values does.
struct MenuFont {
    std::u16string face;
    int sizePoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const MenuFont&, const MenuFont&) = default;
};

}  // namespace tolvane::menu
