#include "core/follow/bar_frame.hpp"

#include <algorithm>
#include <cstdint>

#include "core/platform/dpi_scale.hpp"

namespace tolvane::follow {

using platform::scaleToDpi;

BarHitZone barHitTest(const platform::Rect& bar, platform::Point p, int dpi) {
    const int b = scaleToDpi(kResizeBorder, dpi);
    const int l = bar.left, t = bar.top, r = bar.right(), bt = bar.bottom();
    auto in = [&](int left, int top, int right, int bottom) {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    };
    if (in(r - b, bt - b, r, bt)) return BarHitZone::BottomRight;
    if (in(l, bt - b, l + b, bt)) return BarHitZone::BottomLeft;
    if (in(l, t, l + b, t + b)) return BarHitZone::TopLeft;
    if (in(r - b, t, r, t + b)) return BarHitZone::TopRight;
    if (in(l, t + b, l + b, bt - b)) return BarHitZone::Left;
    if (in(l, t, r, t + b)) return BarHitZone::Top;
    if (in(r - b, t, r, bt)) return BarHitZone::Right;
    if (in(l, bt - b, r, bt)) return BarHitZone::Bottom;
    if (in(l, t, r, t + scaleToDpi(kCaptionBand, dpi))) return BarHitZone::Caption;
    return BarHitZone::Client;
}

namespace {

std::int32_t limited(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum != -1 && value < minimum) return minimum;
    if (maximum != -1 && value > maximum) return maximum;
    return std::max<std::int32_t>(value, 1);
}

}  // namespace

platform::Rect draggedBar(const platform::Rect& start, BarHitZone zone, platform::Point delta,
                          const platform::SizeLimits& limits) {
    if (zone == BarHitZone::Client) return start;
    if (zone == BarHitZone::Caption) return {start.left + delta.x, start.top + delta.y, start.width, start.height};
    const bool left = zone == BarHitZone::Left || zone == BarHitZone::TopLeft || zone == BarHitZone::BottomLeft;
    const bool right = zone == BarHitZone::Right || zone == BarHitZone::TopRight || zone == BarHitZone::BottomRight;
    const bool top = zone == BarHitZone::Top || zone == BarHitZone::TopLeft || zone == BarHitZone::TopRight;
    const bool bottom = zone == BarHitZone::Bottom || zone == BarHitZone::BottomLeft || zone == BarHitZone::BottomRight;
    platform::Rect rect = start;
    if (left || right) {
        rect.width = limited(start.width + (left ? -delta.x : delta.x), limits.minWidth, limits.maxWidth);
        if (left) rect.left = start.right() - rect.width;
    }
    if (top || bottom) {
        rect.height = limited(start.height + (top ? -delta.y : delta.y), limits.mxnHeight, limits.maxHeight);
        if (top) rect.top = start.bottom() - rect.height;
    }
    return rect;
}

platform::Rect menuPlace(int barWidth, int barHeight, int dpi) {
    const int inset = scaleToDpi(kMenuInset, dpi);
    return {inset, inset, std::max(0, barWidth - 2 * inset), std::max(0, barHeight - 2 * inset)};
}

}  // namespace tolvane::follow
