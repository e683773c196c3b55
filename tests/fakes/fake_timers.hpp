#pragma once
// A fake clock and the timers that run on it: time moves only when a test
// advances it, and due timers fire in time order, as the message loop would fire them.
#include <chrono>
#include <map>

#include "core/platform/timers.hpp"

namespace tolvane::fakes {

class FakeTimers final : public platform::Timers {
public:
    using Clock = std::chrono::milliseconds;

    void start(platform::TimerId id, std::chrono::milliseconds period, platform::TimerMode mode,
               Handler handler) override {
        if (period.count() <= 0) {
            stop(id);
            return;
        }
        armed_[id] = Armed{now_ + period, period, mode, std::move(handler)};
    }
    void stop(platform::TimerId id) override { armed_.erase(id); }
    bool running(platform::TimerId id) const override { return armed_.count(id) != 0; }

    // The period the timer was last armed with, 0 when it does not run.
    [[nodiscard]] std::chrono::milliseconds period(platform::TimerId id) const {
        auto found = armed_.find(id);
        return found == armed_.end() ? Clock{0} : found->second.period;
    }
    [[nodiscard]] Clock now() const { return now_; }

    // Moves the clock forward, firing every timer that falls due on the way, in order.
    void advance(Clock by) {
        const Clock end = now_ + by;
        for (;;) {
            auto next = armed_.end();
            for (auto it = armed_.begin(); it != armed_.end(); ++it)
                if (it->second.due <= end && (next == armed_.end() || it->second.due < next->second.due)) next = it;
            if (next == armed_.end()) break;
            now_ = next->second.due;
            Handler handler = next->second.handler;  // the handler may re-arm or stop its own timer
            if (next->second.mode == platform::TimerMode::OneShot) {
                armed_.erase(next);
            } else {
                next->second.due = now_ + next->second.period;
            }
            if (handler) handler();
        }
        now_ = end;
    }

private:
    struct Armed {
        Clock due;
        std::chrono::milliseconds period;
        platform::TimerMode mode;
        Handler handler;
    };
    std::map<platform::TimerId, Armed> armed_;
    Clock now_{0};
};

}  // namespace tolvane::fakes
