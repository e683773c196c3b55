#pragma once
// Timers as the core sees them: named by an id the owner chooses, armed with a
// period, fired on the user-interface thread by the message loop. Arming a timer
// that runs re-arms it with the new period and handler.
#include <chrono>
#include <cstdint>
#include <functional>

namespace tolvane::platform {

// Each subsystem owns its ids; they only need to differ within one program.
enum class TimerId : std::uint32_t {
    Tracking = 1,  // the foreground-tracking tick
    DeferredSave,  // writes the shown preset a moment after its last change
    DragStart,     // turns a long left press on the menu into a drag
    MenuSlide,     // the sliding step of a newly opened group
    MenuTooltip,   // shows the tooltip once the mouse rests
    MenuScroll,    // repeats a held scroll button
    Notice,        // hides a short notice near the bar
    PresetWatch,   // looks whether the shown preset's file was edited
    WindowSearch,  // Pidlens looks again for the viewed process's window
    ProcessEnd,    // Pidlens looks whether a process it cannot wait for still runs
    KeyboardBack,  // gives the followed window the keyboard once a window of ours has closed
};

enum class TimerMode {
    Periodic,  // fires every period until stopped
    OneShot,   // fires once, then is stopped
};

class Timers {
public:
    using Handler = std::function<void()>;

    Timers() = default;
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;
    virtual ~Timers() = default;

    // Starts the timer, or re-arms it when it runs; a period of 0 or less stops it.
    virtual void start(TimerId id, std::chrono::milliseconds period, TimerMode mode, Handler handler) = 0;
    // Stops the timer; nothing happens when it does not run.
    virtual void stop(TimerId id) = 0;
    // True while the timer is armed.
    [[nodiscard]] virtual bool running(TimerId id) const = 0;
};

}  // namespace tolvane::platform
