#pragma once
// The action delay: a waitable timer waited on while the thread's messages are
// dispatched, so the bar keeps ticking, painting and taking clicks.
#include "core/actions/action_ports.hpp"

namespace tolvane::win32 {

class Win32Waiter final : public actions::Waiter {
public:
    // Returns Quit when a WM_QUIT arrives during the wait, after posting it again for the message loop.
    actions::WaitResult waitWithMessages(std::chrono::milliseconds delay) override;
};

}  // namespace tolvane::win32
