#pragma once
// The bar's frame: the menu sits inside a thin border that resizes the bar, and the
// band along the top that the menu leaves free moves it. Sizes are design pixels at
// 96 dots per inch, scaled to the bar's monitor.
#include "core/platform/geometry.hpp"

namespace tolvane::follow {

// What a point of the bar does under the mouse, as the window system's hit-test codes name it.
enum class BarHitZone {
    Client,
    Caption,  // moves the bar
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

inline constexpr int kMenuInset = 4;     // the menu's distance from every edge of the bar
inline constexpr int kResizeBorder = 5;  // the width of the band along each edge that resizes
inline constexpr int kCaptionBand = 30;  // the height of the band along the top that moves

// The zone of a screen point on the bar whose outer rectangle is given; corners win over
// edges, edges over the top band. A point outside the bar is Client.
[[nodiscard]] BarHitZone barHitTest(const platform::Rect& bar, platform::Point point, int dpi = 96);

// Where the menu goes inside a bar of the given size (client coordinates).
[[nodiscard]] platform::Rect menuPlace(int barWidth, int barHeight, int dpi = 96);

// The bar's rectangle while the user drags the zone taken at `start` by `delta` pixels:
// the band moves the bar, an edge or corner moves that edge while the opposite one stays.
// Sizes stay within the limits (-1: none; a minimum wins over a maximum) and never below 1.
[[nodiscard]] platform::Rect draggedBar(const platform::Rect& start, BarHitZone zone, platform::Point delta,
                                        const platform::SizeLimits& limits);

}  // namespace tolvane::follow
