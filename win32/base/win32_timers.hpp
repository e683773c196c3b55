#pragma once
// Timers fired by the message loop through a message-only window of their own.
#include <windows.h>

#include <map>

#include "core/platform/timers.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {

class Win32Timers final : public platform::Timers, private Window<Win32Timers> {
public:
    Win32Timers() noexcept;

    // False when the window that receives the ticks could not be made.
    [[nodiscard]] bool ready() const noexcept { return handle() != nullptr; }

    void start(platform::TimerId id, std::chrono::milliseconds period, platform::TimerMode mode,
               Handler handler) override;
    void stop(platform::TimerId id) override;
    bool running(platform::TimerId id) const override;

private:
    friend class Window<Win32Timers>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void fire(UINT_PTR id);

    struct Armed {
        platform::TimerMode mode;
        Handler handler;
    };
    std::map<UINT_PTR, Armed> armed_;  // by the system's id of the timer
};

}  // namespace tolvane::win32
