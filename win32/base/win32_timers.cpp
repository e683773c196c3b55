#include "win32/base/win32_timers.hpp"

#include <limits>

namespace tolvane::win32 {

Win32Timers::Win32Timers() noexcept {
    WindowArgs args;
    args.style = 0;
    args.parent = HWND_MESSAGE;
    (void)create({.name = L"TolvaneTimers", .cursor = nullptr}, args);
}

void Win32Timers::start(platform::TimerId id, std::chrono::milliseconds period, platform::TimerMode mode,
                        Handler handler) {
    if (period.count() <= 0) return stop(id);
    const auto ms = static_cast<UINT>(std::min<long long>(period.count(), std::numeric_limits<UINT>::max() / 2));
    armed_[id.value()] = Armed{mode, std::move(handler)};
    if (!::SetTimer(handle(), id.value(), ms, nullptr)) armed_.erase(id.value());
}

void Win32Timers::stop(platform::TimerId id) {
    if (armed_.erase(id.value()) != 0) ::KillTimer(handle(), id.value());
}

bool Win32Timers::running(platform::TimerId id) const { return armed_.count(id.value()) != 0; }

void Win32Timers::fire(UINT_PTR id) {
    auto found = armed_.find(id);
    if (found == armed_.end()) {
        ::KillTimer(handle(), id);  // a tick already queued when it was stopped
        return;
    }
    // The handler may stop or re-arm its own timer, so it runs from a copy.
    Handler handler = found->second.handler;
    if (found->second.mode == platform::TimerMode::OneShot) {
        armed_.erase(found);
        ::KillTimer(handle(), id);
    }
    if (handler) handler();
}

LRESULT Win32Timers::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        fire(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    return defaultProcedure(message, wParam, lParam);
}

}  // namespace tolvane::win32
