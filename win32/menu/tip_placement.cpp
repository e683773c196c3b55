#include "win32/menu/tip_placement.hpp"

#include <algorithm>

namespace tolvane::win32 {
namespace {

// The lowest start of a span of length within [low, high), as far into it as fits.
int clampSpan(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

menu::Point placeTip(menu::Size tip, menu::Point pointer, const menu::Rect& target, const menu::Rect& workArea,
                     int gap) {
    menu::Point at{clampSpan(pointer.x, tip.width, workArea.left, workArea.right()), 0};
    const int below = target.bottom() + gap;
    const int above = target.top - gap - tip.height;
    if (below + tip.height <= workArea.bottom()) {
        at.y = below;
    } else if (above >= workArea.top) {
        at.y = above;
    } else {
        // Taller than the room above and below the target: beside it, level with the pointer.
        at.y = clampSpan(pointer.y, tip.height, workArea.top, workArea.bottom());
        const int right = target.right() + gap;
        const int left = target.left - gap - tip.width;
        if (right + tip.width <= workArea.right())
            at.x = right;
        else if (left >= workArea.left)
            at.x = left;
    }
    return at;
}

}  // namespace tolvane::win32
