#pragma once
// Where the tooltip goes on the screen. All values are screen pixels.
#include "core/menu/menu_geometry.hpp"

namespace tolvane::win32 {

// Below the target at the pointer's x, else above it, else beside it; always inside
// the work area (covering the target only when the tip fits nowhere else).
[[nodiscard]] menu::Point placeTip(menu::Size tip, menu::Point pointer, const menu::Rect& target,
                                   const menu::Rect& workArea, int gap);

}  // namespace tolvane::win32
