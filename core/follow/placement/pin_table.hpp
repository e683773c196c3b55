#pragma once
// Pins: rectangles the user gave the bar for particular windows, kept in memory
// until the program ends or the window is gone.
#include <optional>
#include <vector>

#include "core/platform/geometry.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::follow {

struct Pin {
    platform::WindowId window = platform::WindowId::None;
    platform::Rect bar;
};

class PinTable {
public:
    // The bar's rectangle pinned for the window; nothing when it has no pin.
    [[nodiscard]] std::optional<platform::Rect> find(platform::WindowId window) const;
    // Pins the rectangle for the window unless it has a pin already; true when added.
    bool add(platform::WindowId window, const platform::Rect& bar);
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
