#pragma once
// The test program started again as a child process that only waits until the test ends it:
// another process of the same executable, with a command line the test chooses. The child is
// told by an environment variable and waits before GoogleTest starts, so it runs no tests and
// the test list holds no waiting "test" that checks nothing.
#include <windows.h>

#include <string>

#include "core/platform/ids.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32::test {

inline constexpr wchar_t kWaitingChildVariable[] = L"TOLVANE_TEST_WAITING_CHILD";

// Runs during the static initialisation of every test program that includes this (internal linkage, so
// never dropped). In the child it never returns: it ends itself after a minute should the test die first.
[[maybe_unused]] const bool kRunsAsWaitingChild = [] {
    if (::GetEnvironmentVariableW(kWaitingChildVariable, nullptr, 0) == 0) return false;
    ::Sleep(60'000);
    ::ExitProcess(0);
    return true;
}();

inline std::wstring ownExecutablePath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Polls `done` every 20 ms for up to ten seconds; true once it holds.
template <class Done>
bool waitFor(Done done) {
    const ULONGLONG deadline = ::GetTickCount64() + 10'000;
    while (!done()) {
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(20);
    }
    return true;
}

class WaitingChild {
public:
    // Starts the child with `extraArguments` after the quoted program path; pid() is None when it could not start.
    explicit WaitingChild(const std::wstring& extraArguments = L"") {
        commandLine_ = L"\"" + ownExecutablePath() + L"\"";
        if (!extraArguments.empty()) commandLine_ += L" " + extraArguments;
        std::wstring mutableLine = commandLine_;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        ::SetEnvironmentVariableW(kWaitingChildVariable, L"1");
        // Detached: no console, so no console host that could outlive a child ended at once and hold
        // the test runner's output open.
        const bool started = ::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS,
                                              nullptr, nullptr, &startup, &info);
        ::SetEnvironmentVariableW(kWaitingChildVariable, nullptr);
        if (!started) return;
        process_.reset(info.hProcess);
        ::CloseHandle(info.hThread);
        pid_ = platform::ProcessId{info.dwProcessId};
    }
    ~WaitingChild() { (void)end(); }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    // Terminates the child if it still runs and waits for it; true once it has ended.
    [[nodiscard]] bool end() {
        if (!process_) return true;
        ::TerminateProcess(process_.get(), 0);
        const bool ended = ::WaitForSingleObject(process_.get(), 10'000) == WAIT_OBJECT_0;
        process_.reset();
        return ended;
    }
    platform::ProcessId pid() const { return pid_; }
    // The process handle while the child is not ended by end(); null after.
    HANDLE process() const { return process_.get(); }
    std::u16string commandLine() const { return fromWide(commandLine_); }

private:
    std::wstring commandLine_;
    KernelHandle process_;
    platform::ProcessId pid_ = platform::ProcessId::None;
};

}  // namespace tolvane::win32::test
