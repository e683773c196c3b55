#pragma once
// Timers as the core sees them: named by an id the owner chooses, armed with a
// period, fired on the user-interface thread by the message loop. Arming a timer
// that runs re-arms it with the new period and handler.
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>

namespace tolvane::platform {

// A timer's name. Each owner names its timers with constants of its own header, e.g.
//   inline constexpr platform::TimerName kSlideTimer{"menu slide"};
// The constant's address tells the timers apart, so adding a timer touches its owner alone.
struct TimerName {
    const char* text;  // for a reader of logs and test failures
};

// Which timer: the name it was given, by address.
class TimerId {
public:
    constexpr TimerId(const TimerName& name) noexcept : name_(&name) {}  // NOLINT: a name is an id

    // A number no other timer of the program has, for the system's timer calls.
    [[nodiscard]] std::uintptr_t value() const noexcept { return reinterpret_cast<std::uintptr_t>(name_); }
    [[nodiscard]] const char* text() const noexcept { return name_->text; }

    friend bool operator==(TimerId, TimerId) = default;
    friend std::strong_ordering operator<=>(TimerId a, TimerId b) noexcept {
        return std::compare_three_way{}(a.name_, b.name_);
    }

private:
    const TimerName* name_;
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
