#include "core/follow/placement/pin_table.hpp"

#include <algorithm>

namespace tolvane::follow {
namespace {

// One axis of a pin: the window spans [start, start + size), the bar [at, at + barSize).
PinAnchor anchorOn(std::int32_t start, std::int32_t size, std::int32_t at, std::int32_t barSize) {
    // Compared doubled, so odd sizes need no rounding.
    const std::int64_t barMiddle = 2 * static_cast<std::int64_t>(at) + barSize;
    const std::int64_t windowMiddle = 2 * static_cast<std::int64_t>(start) + size;
    if (barMiddle > windowMiddle) return {PinEdge::End, at - (start + size)};
    return {PinEdge::Start, at - start};
}

std::int32_t placeOn(const PinAnchor& anchor, std::int32_t start, std::int32_t size) {
    return (anchor.edge == PinEdge::End ? start + size : start) + anchor.distance;
}

}  // namespace

Pin pinFor(platform::WindowId window, const platform::Rect& windowRect, const platform::Rect& bar) {
    return {window, anchorOn(windowRect.left, windowRect.width, bar.left, bar.width),
            anchorOn(windowRect.top, windowRect.height, bar.top, bar.height)};
}

platform::Point pinnedPlace(const Pin& pin, const platform::Rect& windowRect) {
    return {placeOn(pin.horizontal, windowRect.left, windowRect.width),
            placeOn(pin.vertical, windowRect.top, windowRect.height)};
}

std::optional<Pin> PinTable::find(platform::WindowId window) const {
    auto found = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& pin) { return pin.window == window; });
    return found == pins_.end() ? std::nullopt : std::optional(*found);
}

bool PinTable::add(platform::WindowId window, const platform::Rect& windowRect, const platform::Rect& bar) {
    if (find(window)) return false;
    pins_.push_back(pinFor(window, windowRect, bar));
    return true;
}

bool PinTable::remove(platform::WindowId window) {
    auto found = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& pin) { return pin.window == window; });
    if (found == pins_.end()) return false;
    pins_.erase(found);
    return true;
}

}  // namespace tolvane::follow
