#pragma once
// Pins: the places the user gave the bar for particular windows (where its top left
// corner stands; its size stays the preset's, or the cover's in mini mode), kept in
// memory until the program ends or the window is gone.
#include <optional>
#include <vector>

#include "core/platform/geometry.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::follow {

struct Pin {
    platform::WindowId window = platform::WindowId::None;
    platform::Point place;
};

class PinTable {
public:
    // The bar's place pinned for the window; nothing when it has no pin.
    [[nodiscard]] std::optional<platform::Point> find(platform::WindowId window) const;
    // Pins the place for the window unless it has a pin already; true when added.
    bool add(platform::WindowId window, platform::Point place);
    // Removes the window's pin; true when it had one.
    bool remove(platform::WindowId window);
    // Removes the pins of windows for which alive is false; true when any went.
    template <typename Alive>
    bool dropUnless(Alive alive) {
        return std::erase_if(pins_, [&](const Pin& pin) { return !alive(pin.window); }) != 0;
    }
    [[nodiscard]] bool empty() const { return pins_.empty(); }
    [[nodiscard]] const std::vector<Pin>& pins() const { return pins_; }

private:
    std::vector<Pin> pins_;  // in the order they were made
};

}  // namespace tolvane::follow
