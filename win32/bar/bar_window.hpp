#pragma once
// The bar program's main window: a narrow always-on-top tool window that the
// roll-up menu fills. It keeps its size within the limits it was given.
#include <windows.h>

#include <functional>
#include <optional>

#include "core/follow/bar_frame.hpp"
#include "core/platform/bar_identity.hpp"
#include "core/platform/bar_window_port.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {

class BarWindow final : public platform::BarWindowPort, public Window<BarWindow> {
public:
    BarWindow() = default;

    // Creates the window, hidden, at the right edge of the primary work area; false when it cannot be made.
    [[nodiscard]] bool create();
    // The child window that fills the bar inside its frame (the menu); kept in place on every resize.
    void setContent(HWND content);
    // Called after the bar's size changed, with its new outer rectangle.
    void onResized(std::function<void(const platform::Rect&)> handler) { resized_ = std::move(handler); }
    // Called when the user takes hold of the bar's frame or band (true) and lets go (false);
    // the program's own moves never call it.
    void onUserMoveSize(std::function<void(bool started)> handler) { userMoveSize_ = std::move(handler); }

    platform::WindowId windowId() const override;
    platform::Rect geometry() const override;
    void setGeometry(const platform::Rect& rect) override;
    bool visible() const override;
    void setVisible(bool visible) override;
    void setTopmost(bool topmost) override;
    void setOpacity(int alpha) override;
    void setSizeLimits(const platform::SizeLimits& limits) override;
    int dpi() const override;

    // Design size of the bar before any preset sizes it.
    static constexpr int kDesignWidth = 43;
    static constexpr int kDesignHeight = 252;

private:
    friend class Window<BarWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void limitTrackingSize(MINMAXINFO& info) const;
    void limitSize(WINDOWPOS& position) const;
    [[nodiscard]] LRESULT hitTest(LPARAM screenPoint) const;
    void beginGesture(follow::BarHitZone zone);
    void followGesture();
    void endGesture();
    void placeContent();

    platform::SizeLimits limits_;
    HWND content_ = nullptr;  // a child, destroyed with the bar
    std::function<void(const platform::Rect&)> resized_;
    std::function<void(bool)> userMoveSize_;

    // The user holds the frame or the band: the bar follows the pointer from where it was taken.
    struct Gesture {
        follow::BarHitZone zone;
        platform::Rect start;
        POINT pointer;
    };
    std::optional<Gesture> gesture_;
};

}  // namespace tolvane::win32
