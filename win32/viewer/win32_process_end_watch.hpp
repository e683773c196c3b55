#pragma once
// Waits for the viewed process to end on the system's wait threads and tells the
// window's thread through a posted message, with the exit code.
#include <windows.h>

#include <cstdint>

#include "core/viewer/viewer_ports.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/viewer/call_inbox.hpp"

namespace tolvane::win32 {

class Win32ProcessEndWatch final : public viewer::ProcessEndWatch {
public:
    Win32ProcessEndWatch() = default;
    ~Win32ProcessEndWatch() override { stop(); }

    bool watch(platform::ProcessId pid, EndHandler onEnd) override;
    void stop() override;

private:
    static void CALLBACK signalled(void* context, BOOLEAN timedOut) noexcept;
    void onEnded(std::uint32_t watchNumber);

    KernelHandle process_;
    HANDLE wait_ = nullptr;
    EndHandler handler_;
    std::uint32_t watchNumber_ = 0;  // tells a report of an earlier watch from one of this
    CallInbox inbox_;                // last: it goes first, so no report arrives into a half-destroyed watch
};

}  // namespace tolvane::win32
