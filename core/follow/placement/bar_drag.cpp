#include "core/follow/placement/bar_drag.hpp"

#include <cstdlib>
#include <utility>

namespace tolvane::follow {

BarDrag::BarDrag(DragPorts ports, BarPlacement& placement, const TrackingState& tracking,
                 std::function<void()> dragStarted)
    : desktop_(ports.desktop),
      timers_(ports.timers),
      bar_(ports.bar),
      placement_(placement),
      tracking_(tracking),
      dragStarted_(std::move(dragStarted)) {}

void BarDrag::leftPressed() {
    pressRect_ = bar_.geometry();
    const platform::Point pointer = desktop_.cursorPosition();
    grip_ = {pointer.x - pressRect_.left, pointer.y - pressRect_.top};
    pressed_ = true;
    dragging_ = false;
    const std::uint64_t press = ++press_;
    // Decided on this thread: a release stops the timer, and a late start of an older press is ignored.
    timers_.start(kDragStartTimer, kDragDelay, platform::TimerMode::OneShot, [this, press] {
        if (!pressed_ || press != press_) return;
        dragging_ = true;
        if (dragStarted_) dragStarted_();
    });
}

void BarDrag::leftReleased() {
    timers_.stop(kDragStartTimer);
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (wasDragging) endDrag();
}

void BarDrag::endDrag() {
    const platform::Rect now = bar_.geometry();
    const int moved = std::abs(now.left - pressRect_.left) + std::abs(now.top - pressRect_.top);
    if (moved > kPinDistance) placement_.setPin(tracking_.targetWindow, true);
    placement_.storeUserGeometry();
}

void BarDrag::followPointer() {
    if (!dragging_) return;
    if (!desktop_.leftButtonDown()) {
        // The release went where the menu could not see it.
        leftReleased();
        return;
    }
    const platform::Point pointer = desktop_.cursorPosition();
    placement_.moveWindowTo(pointer.x - grip_.x, pointer.y - grip_.y);
}

}  // namespace tolvane::follow
