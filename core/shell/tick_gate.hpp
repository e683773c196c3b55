#pragma once
// The one answer to "may the tracking tick and the preset watch run now?". Whoever needs
// the bar to stay as it is (a click under way, a popup menu, the user moving the bar, a
// window of ours, edit mode) takes a hold and keeps it as long as it needs: the tick runs
// again once every hold is gone. Holds end with their scope, so a handler that throws
// (the window kit catches it) cannot leave the tick stopped for good.
#include <utility>

#include "core/platform/dialogs.hpp"

namespace tolvane::shell {

class TickGate {
public:
    // A hold of the gate; moving it hands the hold over, destroying it ends it.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold(Hold&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
        Hold& operator=(Hold&& other) noexcept {
            if (this != &other) {
                end();
                gate_ = std::exchange(other.gate_, nullptr);
            }
            return *this;
        }
        ~Hold() { end(); }

        [[nodiscard]] bool holds() const { return gate_ != nullptr; }
        // Ends the hold before the end of its scope; nothing happens when it ended.
        void end() {
            if (gate_) --std::exchange(gate_, nullptr)->holds_;
        }

    private:
        friend class TickGate;
        explicit Hold(TickGate& gate) : gate_(&gate) { ++gate.holds_; }
        TickGate* gate_ = nullptr;
    };

    // The system's dialogs hold the gate too while one of ours is open: they run their own
    // message loop, which fires the timers under them.
    explicit TickGate(const platform::Dialogs& dialogs) : dialogs_(dialogs) {}
    TickGate(const TickGate&) = delete;
    TickGate& operator=(const TickGate&) = delete;

    [[nodiscard]] Hold hold() { return Hold(*this); }
    [[nodiscard]] bool held() const { return holds_ > 0 || dialogs_.modalOpen(); }

private:
    const platform::Dialogs& dialogs_;
    int holds_ = 0;
};

}  // namespace tolvane::shell
