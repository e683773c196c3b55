#include "core/viewer/viewer_placement.hpp"

#include <algorithm>
#include <cstdlib>

namespace tolvane::viewer {
namespace {

using platform::Point;

std::int32_t clampInto(std::int32_t value, std::int32_t low, std::int32_t high) {
    return std::max(low, std::min(value, high));
}

Point initialCorner(const ViewerPlacement& in) {
    const platform::Rect& work = in.workArea;
    if (!in.beside) return {work.left + (work.width - in.width) / 2, work.top + (work.height - in.height) / 2};
    const platform::Rect& window = *in.beside;
    std::int32_t x = window.right() + in.gap;
    if (x + in.width > work.right()) {
        x = window.left - in.gap - in.width;
        if (x < work.left) x = work.right() - in.width;
    }
    return {x, window.top};
}

bool taken(const ViewerPlacement& in, Point corner) {
    // Near enough to hide the other viewer's caption counts as on top of it.
    const std::int32_t near = std::max(in.step / 2, 1);
    return std::any_of(in.others.begin(), in.others.end(), [&](Point other) {
        return std::abs(other.x - corner.x) < near && std::abs(other.y - corner.y) < near;
    });
}

Point keptInside(const ViewerPlacement& in, Point corner) {
    const platform::Rect& work = in.workArea;
    return {clampInto(corner.x, work.left, std::max(work.left, work.right() - in.width)),
            clampInto(corner.y, work.top, std::max(work.top, work.bottom() - in.height))};
}

}  // namespace

Point placeViewer(const ViewerPlacement& in) {
    Point corner = keptInside(in, initialCorner(in));
    // Every other viewer can push the new one on once; after that a free place was found or none is left.
    for (std::size_t tries = 0; tries < in.others.size() && taken(in, corner) && in.step > 0; ++tries) {
        corner = {corner.x + in.step, corner.y + in.step};
        if (corner.x + in.width > in.workArea.right() || corner.y + in.height > in.workArea.bottom())
            corner = {in.workArea.left, in.workArea.top};
    }
    return keptInside(in, corner);
}

}  // namespace tolvane::viewer
