// The window kit for real: binding, one destruction, no exception crossing the
// window procedure, timers fired by the message loop, and the bar window's verbs.
#include <windows.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "win32/bar/bar_window.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {
namespace {

using namespace std::chrono_literals;
using platform::TimerId;
using platform::TimerMode;

class ProbeWindow final : public Window<ProbeWindow> {
public:
    ~ProbeWindow() { destroy(); }
    bool make() { return create({.name = L"TolvaneKitProbe"}, {.style = WS_POPUP, .width = 50, .height = 50}); }
    int destroyed = 0;
    int messages = 0;

private:
    friend class Window<ProbeWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        ++messages;
        if (message == WM_USER) throw std::runtime_error("handler failed");
        if (message == WM_USER + 1) return 42;
        if (message == WM_DESTROY) ++destroyed;
        return defaultProcedure(message, wParam, lParam);
    }
};

void pumpFor(DWORD ms) {
    const DWORD start = ::GetTickCount();
    MSG message{};
    while (::GetTickCount() - start < ms) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(5);
    }
}

TEST(WindowKit, DispatchesToTheObjectAndStopsExceptionsAtTheProcedure) {
    ProbeWindow window;
    ASSERT_TRUE(window.make());
    EXPECT_EQ(::SendMessageW(window.handle(), WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(::SendMessageW(window.handle(), WM_USER, 0, 0), 0);  // the default answer, and no crash
    EXPECT_TRUE(::IsWindow(window.handle()));
}

TEST(WindowKit, AWindowDestroyedBySomeoneElseIsForgottenAndNeverDestroyedTwice) {
    ProbeWindow window;
    ASSERT_TRUE(window.make());
    HWND handle = window.handle();
    ::DestroyWindow(handle);
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_FALSE(::IsWindow(handle));
}

TEST(WindowKit, TheOwnerDestroysItsWindowWithoutCallingBackIntoIt) {
    HWND handle = nullptr;
    {
        ProbeWindow window;
        ASSERT_TRUE(window.make());
        handle = window.handle();
    }
    EXPECT_FALSE(::IsWindow(handle));
}

TEST(Win32Timers, FireFromTheMessageLoopAsArmed) {
    Win32Timers timers;
    ASSERT_TRUE(timers.ready());
    int once = 0, periodic = 0, rearmed = 0;
    timers.start(TimerId::DragStart, 20ms, TimerMode::OneShot, [&] { ++once; });
    timers.start(TimerId::Tracking, 20ms, TimerMode::Periodic, [&] { ++periodic; });
    // A handler that stops its own timer after the second tick.
    timers.start(TimerId::MenuSlide, 20ms, TimerMode::Periodic, [&] {
        if (++rearmed == 2) timers.stop(TimerId::MenuSlide);
    });
    pumpFor(400);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(timers.running(TimerId::DragStart));
    EXPECT_GE(periodic, 3);
    EXPECT_TRUE(timers.running(TimerId::Tracking));
    EXPECT_EQ(rearmed, 2);

    timers.stop(TimerId::Tracking);
    const int stoppedAt = periodic;
    pumpFor(100);
    EXPECT_EQ(periodic, stoppedAt);
}

TEST(BarWindow, SpeaksInPlacesAndLooks) {
    BarWindow bar;
    ASSERT_TRUE(bar.create());
    EXPECT_FALSE(bar.visible());
    bar.setGeometry({100, 120, 60, 300});
    EXPECT_EQ(bar.geometry(), (platform::Rect{100, 120, 60, 300}));
    bar.setVisible(true);
    EXPECT_TRUE(bar.visible());

    const LONG_PTR before = ::GetWindowLongPtrW(bar.handle(), GWL_EXSTYLE);
    bar.setOpacity(300);  // clamped, never more than opaque
    const LONG_PTR after = ::GetWindowLongPtrW(bar.handle(), GWL_EXSTYLE);
    EXPECT_EQ(after, before | WS_EX_LAYERED);  // added to the style, the rest kept
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(bar.handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);

    bar.setTopmost(false);
    EXPECT_EQ(::GetWindowLongPtrW(bar.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    bar.setTopmost(true);
    EXPECT_NE(::GetWindowLongPtrW(bar.handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // The frame resizes, the top band moves, the inside is the menu's.
    auto hit = [&](int x, int y) { return ::SendMessageW(bar.handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    EXPECT_EQ(hit(101, 250), HTLEFT);
    EXPECT_EQ(hit(158, 419), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(130, 130), HTCAPTION);
    EXPECT_EQ(hit(130, 250), HTCLIENT);

    // The content child sits inside the frame and follows every resize, which is reported.
    HWND content = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, bar.handle(), nullptr,
                                     nullptr, nullptr);
    ASSERT_TRUE(content);
    platform::Rect reported{};
    bar.onResized([&](const platform::Rect& r) { reported = r; });
    bar.setContent(content);
    bar.setGeometry({100, 120, 70, 320});
    EXPECT_EQ(reported, (platform::Rect{100, 120, 70, 320}));
    RECT client{}, place{};
    ::GetClientRect(bar.handle(), &client);
    ::GetWindowRect(content, &place);
    ::MapWindowPoints(nullptr, bar.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 4);
    EXPECT_EQ(place.top, 4);
    EXPECT_EQ(place.right, client.right - 4);
    EXPECT_EQ(place.bottom, client.bottom - 4);

    bar.setSizeLimits({30, 80, 100, 400});
    bar.setGeometry({100, 120, 200, 50});  // too wide and too low: clamped to the limits
    EXPECT_EQ(bar.geometry(), (platform::Rect{100, 120, 80, 100}));
    MINMAXINFO info{};
    ::SendMessageW(bar.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 30);
    EXPECT_EQ(info.ptMaxTrackSize.x, 80);
    EXPECT_EQ(info.ptMinTrackSize.y, 100);
    EXPECT_EQ(info.ptMaxTrackSize.y, 400);
}

}  // namespace
}  // namespace tolvane::win32
