#pragma once
// The bar program's main window: a narrow always-on-top tool window that the
// roll-up menu will fill. It owns the tracking timer and hands its ticks on.

#include <windows.h>

#include <functional>

#include "core/platform/bar_window_port.hpp"
#include "core/shell/bar_identity.hpp"

namespace tolvane::win32 {

class BarWindow final : public platform::BarWindowPort {
public:
    explicit BarWindow(HINSTANCE instance);
    ~BarWindow() override;

    // Creates the window, hidden; false when the class or window cannot be made.
    [[nodiscard]] bool create();
    void show();
    [[nodiscard]] HWND handle() const { return window_; }

    // Called on every tick of the tracking timer.
    void onTrackingTick(std::function<void()> handler) { trackingTick_ = std::move(handler); }

    void applyDropShadowClassStyle() override;
    void installSubclass() override;
    void setTrackingTimer(int periodMs) override;

    // Design size of the bar before any preset sizes it.
    static constexpr int kDesignWidth = 43;
    static constexpr int kDesignHeight = 252;

private:
    friend struct WindowBinding;
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::function<void()> trackingTick_;
};

// Runs the message loop until WM_QUIT; returns its exit code.
int runMessageLoop();

}  // namespace tolvane::win32
