#pragma once
// What the core asks of the bar window itself (the Win32 window behind it).
namespace tolvane::platform {

class BarWindowPort {
public:
    BarWindowPort() = default;
    BarWindowPort(const BarWindowPort&) = delete;
    BarWindowPort& operator=(const BarWindowPort&) = delete;
    virtual ~BarWindowPort() = default;

    // Gives the window class the drop-shadow style (replacing its other class style bits).
    virtual void applyDropShadowClassStyle() = 0;
    // Puts the bar's own procedure in front of the window's (sizing, hit test, moves).
    virtual void installSubclass() = 0;
    // Starts or re-arms the foreground-tracking timer; 0 stops it.
    virtual void setTrackingTimer(int periodMs) = 0;
};

}  // namespace tolvane::platform
