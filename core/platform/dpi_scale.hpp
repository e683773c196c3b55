#pragma once
// Sizes in 96-DPI pixels (a preset's sizes, the bar's design sizes) and device pixels
// at a monitor's resolution: the one scaling the core does, so a preset looks the
// same on every screen and a 100 % screen uses its sizes as they stand.
#include <cstdint>

namespace tolvane::platform {

inline constexpr int kBaseDpi = 96;

// a * b / c rounded half away from zero, as the system's MulDiv; c must not be 0.
constexpr int mulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

// A size in 96-DPI pixels as device pixels at dpi; 0 and less (no value, no limit) stay as they are.
constexpr int scaleToDpi(int size, int dpi) { return size > 0 && dpi > 0 ? mulDiv(size, dpi, kBaseDpi) : size; }

// Device pixels at dpi as a size in 96-DPI pixels; 0 and less stay as they are.
constexpr int scaleFromDpi(int size, int dpi) { return size > 0 && dpi > 0 ? mulDiv(size, kBaseDpi, dpi) : size; }

}  // namespace tolvane::platform
