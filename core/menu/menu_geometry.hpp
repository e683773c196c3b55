#pragma once
// Points, sizes and rectangles of the menu in device pixels of its client area
// (origin at the top-left corner of the control).
#include <algorithm>

namespace tolvane::menu {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle as left, top, width and height; the right and bottom edges are outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
    [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr bool contains(Point p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    // The part both rectangles cover; empty (width or height 0) when they do not meet.
    [[nodiscard]] constexpr Rect intersect(const Rect& other) const {
        const int l = std::max(left, other.left);
        const int t = std::max(top, other.top);
        const int r = std::min(right(), other.right());
        const int b = std::min(bottom(), other.bottom());
        return Rect{l, t, std::max(0, r - l), std::max(0, b - t)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tolvane::menu
