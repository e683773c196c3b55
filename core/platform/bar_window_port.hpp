#pragma once
// What the core asks of the bar window: where it stands, whether it shows, how it
// sits among other windows and how far it may be sized.
#include "core/platform/geometry.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::platform {

class BarWindowPort {
public:
    BarWindowPort() = default;
    BarWindowPort(const BarWindowPort&) = delete;
    BarWindowPort& operator=(const BarWindowPort&) = delete;
    virtual ~BarWindowPort() = default;

    // The bar's own window, which the tracker never follows.
    [[nodiscard]] virtual WindowId windowId() const = 0;
    // The bar's outer rectangle in screen pixels.
    [[nodiscard]] virtual Rect geometry() const = 0;
    // Moves and sizes the bar in one step, without activating it; the size limits apply.
    virtual void setGeometry(const Rect& rect) = 0;
    [[nodiscard]] virtual bool visible() const = 0;
    // Shows the bar without activating it, or hides it.
    virtual void setVisible(bool visible) = 0;
    // Keeps the bar above ordinary windows, or lets them cover it. true also puts the bar
    // at the top of the topmost windows, above a followed window made topmost, without activating it.
    virtual void setTopmost(bool topmost) = 0;
    // 255 is opaque; values are clamped to 1..255 so the bar never vanishes.
    virtual void setOpacity(int alpha) = 0;
    // The smallest and largest size the user may give the bar by dragging its border.
    virtual void setSizeLimits(const SizeLimits& limits) = 0;
    // Dots per inch of the monitor the bar stands on (96 at 100 %); preset sizes are scaled by it.
    [[nodiscard]] virtual int dpi() const = 0;
    // Marks the bar's place as pinned to the window it stands beside (a mark in its corner), or not.
    virtual void showPinMark(bool pinned) = 0;
};

// What the bar window reports of the user's gestures and of the monitor it stands on.
class BarWindowEvents {
public:
    BarWindowEvents() = default;
    BarWindowEvents(const BarWindowEvents&) = delete;
    BarWindowEvents& operator=(const BarWindowEvents&) = delete;
    virtual ~BarWindowEvents() = default;

    // The user took hold of the bar's frame or band (true) or let go (false); the
    // program's own moves never report it.
    virtual void userMoveSize(bool started) = 0;
    // The bar now stands on a monitor of another resolution.
    virtual void resolutionChanged() = 0;
    // Mini mode's cover picture was double-clicked.
    virtual void coverDoubleClicked() = 0;
    // The left button went down on the cover picture (true) or up again (false).
    virtual void coverLeftButton(bool pressed) = 0;
};

}  // namespace tolvane::platform
