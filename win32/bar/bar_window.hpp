#pragma once
// The bar program's main window: a narrow always-on-top tool window that the
// roll-up menu fills, or in mini mode the cover picture. It keeps its size within the
// limits it was given, reports the user's gestures on its frame and on the cover and a
// change of resolution, and shows the bar's notices.
#include <windows.h>

#include <optional>

#include "core/follow/bar_frame.hpp"
#include "core/platform/bar_view.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/timers.hpp"
#include "win32/bar/cover_picture.hpp"
#include "win32/base/window.hpp"
#include "win32/menu/rollup_menu_window.hpp"

namespace tolvane::win32 {

class BarWindow final : public platform::BarWindowPort, public platform::BarView, public Window<BarWindow> {
public:
    // The menu's timers drive its slide, tooltips and scrolling; its events and the
    // window's own go to the bar's owner.
    BarWindow(platform::Timers& timers, menu::MenuEvents& menuEvents, platform::BarWindowEvents& events);

    // Creates the window, hidden, at the right edge of the primary work area, with the
    // menu filling it inside its frame; false when they cannot be made.
    [[nodiscard]] bool create();

    [[nodiscard]] RollupMenuWindow& menuWindow() noexcept { return menu_; }

    platform::WindowId windowId() const override;
    platform::Rect geometry() const override;
    void setGeometry(const platform::Rect& rect) override;
    bool visible() const override;
    void setVisible(bool visible) override;
    void setTopmost(bool topmost) override;
    void setOpacity(int alpha) override;
    void setSizeLimits(const platform::SizeLimits& limits) override;
    int dpi() const override;
    void showPinMark(bool pinned) override;

    void showNotice(std::u16string_view markup) override;
    void hideNotice() override;
    platform::Size showCover(std::string_view imageBytes) override;
    void hideCover() override;
    void showEditFrame(bool on) override;
    void nameBar(std::u16string_view name) override;
    void close() override;
    void log(std::u16string_view line) override;

    // Design size of the bar before any preset sizes it.
    static constexpr int kDesignWidth = 43;
    static constexpr int kDesignHeight = 252;
    // Edit mode's frame: its width in design pixels (within the menu's margin) and colour.
    static constexpr int kEditFrameWidth = 3;
    static constexpr COLORREF kEditFrameColor = RGB(0xE8, 0x7A, 0x00);
    // The pin mark: a corner of this length in design pixels along the top and right
    // edges, in the margin the menu leaves free, and its colour.
    static constexpr int kPinMarkLength = 16;
    static constexpr COLORREF kPinMarkColor = RGB(0xD0, 0x20, 0x30);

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
    void changeResolution(int dpi, LPARAM suggested);
    void paintCover();
    void paintFrame();
    void paintPinMark(HDC dc, const RECT& client);

    platform::BarWindowEvents& events_;
    platform::SizeLimits limits_;
    int dpi_ = 0;  // the resolution the system last reported for the bar; 0: ask the system
    RollupMenuWindow menu_;
    CoverPicture cover_;
    bool editFrame_ = false;
    bool pinMark_ = false;

    // The user holds the frame or the band: the bar follows the pointer from where it was taken.
    struct Gesture {
        follow::BarHitZone zone;
        platform::Rect start;
        POINT pointer;
    };
    std::optional<Gesture> gesture_;
};

}  // namespace tolvane::win32
