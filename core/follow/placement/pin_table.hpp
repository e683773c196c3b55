#pragma once
// Pins: the places the user gave the bar for particular windows, kept in memory until
// the program ends or the window is gone. A pin holds the bar's top left corner relative
// to the window's rectangle, so a window that moves carries its bar along; the bar's size
// stays the preset's, or the cover's in mini mode.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform/geometry.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::follow {

// The edge of the window a pinned bar keeps its distance to, along one axis.
enum class PinEdge {
    Start,  // the left or top edge
    End,    // the right or bottom edge
};

// Along one axis: the edge and the distance from it to the bar's left or top.
struct PinAnchor {
    PinEdge edge = PinEdge::Start;
    std::int32_t distance = 0;
    friend bool operator==(const PinAnchor&, const PinAnchor&) = default;
};

struct Pin {
    platform::WindowId window = platform::WindowId::None;
    PinAnchor horizontal;
    PinAnchor vertical;
    friend bool operator==(const Pin&, const Pin&) = default;
};

// The pin of a bar standing at `bar` beside a window at `window`. Along each axis the bar
// keeps to the nearer of the window's two edges, judged by the middles: a bar at the right
// or bottom half of the window, or beyond it, keeps its distance to the right or bottom
// edge when the window is resized; otherwise to the left or top edge.
[[nodiscard]] Pin pinFor(platform::WindowId window, const platform::Rect& windowRect, const platform::Rect& bar);

// Where the pinned bar's top left corner stands beside the window at `windowRect`.
[[nodiscard]] platform::Point pinnedPlace(const Pin& pin, const platform::Rect& windowRect);

class PinTable {
public:
    // The window's pin; nothing when it has none.
    [[nodiscard]] std::optional<Pin> find(platform::WindowId window) const;
    // Pins the bar where it stands beside the window unless the window has a pin already;
    // true when added.
    bool add(platform::WindowId window, const platform::Rect& windowRect, const platform::Rect& bar);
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
