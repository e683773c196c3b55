#pragma once
// The system's mouse wheel setting and what one notch scrolls in the menu.
#include <algorithm>

namespace tolvane::menu {

// Wheel movement of one notch, as the system reports it.
inline constexpr int kWheelNotch = 120;

// How far the system wants a notch to scroll.
struct WheelSetting {
    int linesPerNotch = 3;    // 0: the wheel does not scroll
    bool pageScroll = false;  // a notch scrolls a page; linesPerNotch is not read
    friend bool operator==(const WheelSetting&, const WheelSetting&) = default;
};

// Rows a notch scrolls: a line is a row, and a page is the rows shown whole (at least one).
[[nodiscard]] constexpr int wheelRowsPerNotch(WheelSetting setting, int pageRows) {
    if (setting.pageScroll) return std::max(1, pageRows);
    return std::max(0, setting.linesPerNotch);
}

}  // namespace tolvane::menu
