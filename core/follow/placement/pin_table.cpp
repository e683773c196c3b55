#include "core/follow/placement/pin_table.hpp"

#include <algorithm>

namespace tolvane::follow {

std::optional<platform::Point> PinTable::find(platform::WindowId window) const {
    auto found = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& pin) { return pin.window == window; });
    return found == pins_.end() ? std::nullopt : std::optional(found->place);
}

bool PinTable::add(platform::WindowId window, platform::Point place) {
    if (find(window)) return false;
    pins_.push_back({window, place});
    return true;
}

bool PinTable::remove(platform::WindowId window) {
    auto found = std::find_if(pins_.begin(), pins_.end(), [&](const Pin& pin) { return pin.window == window; });
    if (found == pins_.end()) return false;
    pins_.erase(found);
    return true;
}

}  // namespace tolvane::follow
