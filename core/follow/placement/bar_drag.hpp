#pragma once
// Dragging the bar: a left press on the menu that is held for a second turns into a
// drag; while it lasts the tracking tick moves the bar with the pointer, and a drag
// that moved the bar more than 10 pixels pins it to the followed window.
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking_state.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"
#include "core/platform/timers.hpp"

namespace tolvane::follow {

// Turns a long left press on the menu into a drag.
inline constexpr platform::TimerName kDragStartTimer{"drag start"};

struct DragPorts {
    const platform::Desktop& desktop;
    platform::Timers& timers;  // the drag starts on kDragStartTimer
    const platform::BarWindowPort& bar;
};

class BarDrag {
public:
    // How long a press is held before it becomes a drag.
    static constexpr std::chrono::milliseconds kDragDelay{1000};
    // How far (left-right plus up-down) a drag moves the bar before it pins it.
    static constexpr int kPinDistance = 10;

    // dragStarted runs when a held press becomes a drag (the menu then drops the press's click).
    BarDrag(DragPorts ports, BarPlacement& placement, const TrackingState& tracking,
            std::function<void()> dragStarted = {});

    // The menu's left press, anywhere on it: a drag starts if the press is held.
    void leftPressed();
    // The menu's left release, reported after every press: ends the press or the drag.
    void leftReleased();

    [[nodiscard]] bool dragging() const { return dragging_; }
    // One tick of a drag: the bar follows the pointer; a button found up ends the drag.
    void followPointer();

private:
    void endDrag();

    const platform::Desktop& desktop_;
    platform::Timers& timers_;
    const platform::BarWindowPort& bar_;
    BarPlacement& placement_;
    const TrackingState& tracking_;
    std::function<void()> dragStarted_;

    bool pressed_ = false;
    bool dragging_ = false;
    std::uint64_t press_ = 0;  // counts the presses, so a drag start belongs to one of them
    platform::Rect pressRect_;
    platform::Point grip_;  // the pointer's place on the bar, from the bar's own corner
};

}  // namespace tolvane::follow
