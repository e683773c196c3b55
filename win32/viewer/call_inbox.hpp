#pragma once
// Brings work done on other threads back to the window's thread: a message-only window
// that runs the calls posted to it, one per message, from the message loop.
#include <windows.h>

#include <functional>

#include "win32/base/window.hpp"

namespace tolvane::win32 {

class CallInbox final : private Window<CallInbox> {
public:
    CallInbox() noexcept;
    // Frees the calls still queued; none of them runs.
    ~CallInbox();

    // False when the window that receives the calls could not be made.
    [[nodiscard]] bool ready() const noexcept { return handle() != nullptr; }
    // Where other threads post; it stays the same for the inbox's life.
    [[nodiscard]] HWND address() const noexcept { return handle(); }

    // Queues the call to run on the inbox's thread; callable from any thread. A call may use
    // the objects that own the inbox: it runs only while the inbox lives. False (and the call
    // dropped) when the inbox is gone or the queue is full.
    [[nodiscard]] static bool post(HWND inbox, std::function<void()> call) noexcept;

private:
    friend class Window<CallInbox>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace tolvane::win32
