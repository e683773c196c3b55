#pragma once
// Fonts and colours of the menu as plain values; the painter turns them into
// system fonts and brushes.
#include "core/platform/font.hpp"

namespace tolvane::menu {

using Color = platform::Color;
using MenuFont = platform::FontDescription;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

}  // namespace tolvane::menu
