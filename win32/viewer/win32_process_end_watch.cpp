#include "win32/viewer/win32_process_end_watch.hpp"

#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {

bool Win32ProcessEndWatch::watch(platform::ProcessId pid, EndHandler onEnd) {
    stop();
    if (!inbox_.ready() || pid == platform::ProcessId::None) return false;
    // The limited right reads the exit code of any process the user may see; older systems know only the full one.
    process_.reset(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, toDword(pid)));
    if (!process_) process_.reset(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, toDword(pid)));
    if (!process_) return false;
    handler_ = std::move(onEnd);
    ++watchNumber_;
    if (!::RegisterWaitForSingleObject(&wait_, process_.get(), &Win32ProcessEndWatch::signalled, this, INFINITE,
                                       WT_EXECUTEONLYONCE)) {
        wait_ = nullptr;
        stop();
        return false;
    }
    return true;
}

void Win32ProcessEndWatch::stop() {
    if (wait_) {
        // Returns once a callback under way has finished, so none uses this object afterwards.
        (void)::UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
        wait_ = nullptr;
    }
    process_.reset();
    handler_ = nullptr;
}

void CALLBACK Win32ProcessEndWatch::signalled(void* context, BOOLEAN) noexcept {
    // On a wait thread: only the inbox's address and the watch's number are read here.
    auto* self = static_cast<Win32ProcessEndWatch*>(context);
    const std::uint32_t number = self->watchNumber_;
    (void)CallInbox::post(self->inbox_.address(), [self, number] { self->onEnded(number); });
}

void Win32ProcessEndWatch::onEnded(std::uint32_t watchNumber) {
    if (watchNumber != watchNumber_ || !handler_ || !process_) return;
    std::optional<std::uint32_t> exitCode;
    DWORD code = 0;
    if (::GetExitCodeProcess(process_.get(), &code)) exitCode = code;
    EndHandler handler = std::move(handler_);
    stop();
    handler(exitCode);
}

}  // namespace tolvane::win32
