#include "core/follow/placement/work_area.hpp"

#include <algorithm>
#include <cstdint>

namespace tolvane::follow {
namespace {

std::int64_t overlapArea(const platform::Rect& a, const platform::Rect& b) {
    const std::int64_t w = std::min<std::int64_t>(a.right(), b.right()) - std::max(a.left, b.left);
    const std::int64_t h = std::min<std::int64_t>(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The squared length of the shortest way between the two rectangles; 0 when they touch.
std::int64_t gapSquared(const platform::Rect& a, const platform::Rect& b) {
    auto gap = [](std::int64_t start1, std::int64_t end1, std::int64_t start2, std::int64_t end2) -> std::int64_t {
        if (end1 <= start2) return start2 - end1;
        if (end2 <= start1) return start1 - end2;
        return 0;
    };
    const std::int64_t dx = gap(a.left, a.right(), b.left, b.right());
    const std::int64_t dy = gap(a.top, a.bottom(), b.top, b.bottom());
    return dx * dx + dy * dy;
}

std::int32_t clampStart(std::int32_t start, std::int32_t size, std::int32_t areaStart, std::int32_t areaSize) {
    const std::int64_t last = static_cast<std::int64_t>(areaStart) + areaSize - size;
    if (last <= areaStart) return areaStart;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(start, areaStart, last));
}

}  // namespace

platform::Rect keepInsideWorkArea(const platform::Rect& rect, const std::vector<platform::Monitor>& monitors) {
    if (monitors.empty()) return rect;
    const platform::Monitor* home = nullptr;
    std::int64_t bestOverlap = 0;
    for (const auto& monitor : monitors) {
        const std::int64_t overlap = overlapArea(rect, monitor.area);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            home = &monitor;
        }
    }
    if (!home) {
        std::int64_t bestGap = -1;
        for (const auto& monitor : monitors) {
            const std::int64_t gap = gapSquared(rect, monitor.area);
            if (bestGap < 0 || gap < bestGap) {
                bestGap = gap;
                home = &monitor;
            }
        }
    }
    const platform::Rect& area = home->workArea;
    platform::Rect kept = rect;
    kept.left = clampStart(rect.left, rect.width, area.left, area.width);
    kept.top = clampStart(rect.top, rect.height, area.top, area.height);
    return kept;
}

}  // namespace tolvane::follow
