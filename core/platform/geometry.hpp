#pragma once
// Screen geometry in the core's terms: points and rectangles in screen pixels
// (signed: monitors left of or above the primary one have negative coordinates).
#include <cstdint>

namespace tolvane::platform {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as left, top, width and height, the form the bar stores and places.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    [[nodiscard]] constexpr std::int32_t right() const { return left + width; }
    [[nodiscard]] constexpr std::int32_t bottom() const { return top + height; }
    [[nodiscard]] constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Size limits of the bar in pixels; -1 means no limit.
struct SizeLimits {
    std::int32_t minWidth = -1;
    std::int32_t maxWidth = -1;
    std::int32_t mxnHeight = -1;  // minimum height
    std::int32_t maxHeight = -1;
    friend bool operator==(const SizeLimits&, const SizeLimits&) = default;
};

}  // namespace tolvane::platform
