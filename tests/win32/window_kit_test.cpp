// The window kit for real: binding, one destruction, no exception crossing the
// window procedure, timers fired by the message loop.
#include <windows.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "win32/base/win32_timers.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {
namespace {

using namespace std::chrono_literals;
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

// Dispatches this thread's messages until `done` holds, for at most ten seconds; true once it holds.
template <class Done>
bool pumpUntil(Done done) {
    const ULONGLONG deadline = ::GetTickCount64() + 10'000;
    MSG message{};
    while (!done()) {
        if (::GetTickCount64() >= deadline) return false;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(5);
    }
    return true;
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

// Three timers of a pretend owner.
constexpr platform::TimerName kOnceTimer{"once"};
constexpr platform::TimerName kPeriodicTimer{"periodic"};
constexpr platform::TimerName kSelfStoppingTimer{"self-stopping"};

TEST(Win32Timers, FireFromTheMessageLoopAsArmed) {
    Win32Timers timers;
    ASSERT_TRUE(timers.ready());
    int once = 0, periodic = 0, rearmed = 0;
    timers.start(kOnceTimer, 20ms, TimerMode::OneShot, [&] { ++once; });
    timers.start(kPeriodicTimer, 20ms, TimerMode::Periodic, [&] { ++periodic; });
    // A handler that stops its own timer after the second tick.
    timers.start(kSelfStoppingTimer, 20ms, TimerMode::Periodic, [&] {
        if (++rearmed == 2) timers.stop(kSelfStoppingTimer);
    });
    ASSERT_TRUE(pumpUntil([&] { return once == 1 && periodic >= 3 && rearmed == 2; }))
        << once << " " << periodic << " " << rearmed;
    EXPECT_FALSE(timers.running(kOnceTimer));
    EXPECT_TRUE(timers.running(kPeriodicTimer));
    // The periodic timer ticks on; the one-shot and the self-stopped timer stay quiet meanwhile.
    const int seen = periodic;
    ASSERT_TRUE(pumpUntil([&] { return periodic >= seen + 3; }));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rearmed, 2);

    // A stopped timer stays quiet while a later one-shot timer of five periods fires.
    timers.stop(kPeriodicTimer);
    const int stoppedAt = periodic;
    bool later = false;
    timers.start(kOnceTimer, 100ms, TimerMode::OneShot, [&] { later = true; });
    ASSERT_TRUE(pumpUntil([&] { return later; }));
    EXPECT_EQ(periodic, stoppedAt);
}

}  // namespace
}  // namespace tolvane::win32
