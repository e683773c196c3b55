#include "win32/actions/win32_waiter.hpp"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "win32/base/unique_handle.hpp"

namespace tolvane::win32 {
namespace {

// 100-nanosecond units per millisecond, the waitable timer's unit.
constexpr std::int64_t kTimerUnitsPerMs = 10'000;

// Dispatches every message waiting; false when one of them was WM_QUIT, which is posted again.
bool dispatchPending() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

}  // namespace

actions::WaitResult Win32Waiter::waitWithMessages(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return actions::WaitResult::Completed;
    const std::int64_t ms =
        std::min<std::int64_t>(delay.count(), std::numeric_limits<std::int64_t>::max() / kTimerUnitsPerMs);

    KernelHandle timer(::CreateWaitableTimerW(nullptr, FALSE, nullptr));
    LARGE_INTEGER due{};
    due.QuadPart = -ms * kTimerUnitsPerMs;  // negative: relative to now
    const bool timerSet = timer && ::SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE);
    // Without a timer the wait counts down by the tick count instead.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(ms);

    for (;;) {
        DWORD result;
        if (timerSet) {
            HANDLE handle = timer.get();
            result = ::MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (result == WAIT_OBJECT_0) return actions::WaitResult::Completed;
            if (result != WAIT_OBJECT_0 + 1) return actions::WaitResult::Completed;  // the wait itself failed
        } else {
            const ULONGLONG now = ::GetTickCount64();
            if (now >= deadline) return actions::WaitResult::Completed;
            const ULONGLONG left = deadline - now;
            const DWORD timeout = left >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(left);
            result = ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            if (result == WAIT_TIMEOUT) return actions::WaitResult::Completed;
            if (result != WAIT_OBJECT_0) return actions::WaitResult::Completed;
        }
        if (!dispatchPending()) return actions::WaitResult::Quit;
    }
}

}  // namespace tolvane::win32
