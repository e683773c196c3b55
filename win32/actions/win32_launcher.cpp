#include "win32/actions/win32_launcher.hpp"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr DWORD kInputIdleWaitMs = 1000;

}  // namespace

bool Win32Launcher::startProcess(std::u16string_view commandLine, std::u16string_view workingDirectory) {
    try {
        // CreateProcessW may write into the command line, so it gets a copy of its own.
        std::wstring command = toWide(commandLine);
        const std::wstring directory = toWide(workingDirectory);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              directory.empty() ? nullptr : directory.c_str(), &startup, &started))
            return false;
        KernelHandle process(started.hProcess);
        KernelHandle thread(started.hThread);
        ::WaitForInputIdle(process.get(), kInputIdleWaitMs);
        return true;
    } catch (...) {
        return false;
    }
}

bool Win32Launcher::openWithShell(std::u16string_view target) {
    try {
        const std::wstring file = toWide(target);
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        execute.lpVerb = L"open";
        execute.lpFile = file.c_str();
        execute.nShow = SW_SHOWNORMAL;
        return ::ShellExecuteExW(&execute) != FALSE;
    } catch (...) {
        return false;
    }
}

}  // namespace tolvane::win32
