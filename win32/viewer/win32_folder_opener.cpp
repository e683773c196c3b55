#include "win32/viewer/win32_folder_opener.hpp"

#include <shlwapi.h>

#include <system_error>
#include <thread>

#include "core/viewer/folder_command.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/procutil/win32_shell_services.hpp"

namespace tolvane::win32 {
namespace {

std::wstring explorerPath() {
    wchar_t folder[MAX_PATH] = {};
    UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return std::wstring(folder, length) + L"\\explorer.exe";
}

}  // namespace

Win32FolderOpener::Win32FolderOpener(ShellCall shell) : shell_(shell) {}

bool Win32FolderOpener::showWithShell(const std::u16string& path) {
    Win32ShellServices shell;
    return shell.showInFolder(path);
}

bool Win32FolderOpener::startExplorer(const std::u16string& path) {
    std::optional<std::u16string> arguments = viewer::explorerSelectArguments(path);
    if (!arguments || ::PathFileExistsW(toWide(path).c_str()) != TRUE) return false;
    const std::wstring program = explorerPath();
    if (program.empty()) return false;
    // The program is named apart from the command line, so no part of the path picks it.
    std::wstring commandLine = L"\"" + program + L"\" " + toWide(*arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    KernelHandle process(started.hProcess);
    KernelHandle thread(started.hThread);
    return true;
}

void Win32FolderOpener::showInFolder(const std::u16string& path, viewer::FolderMethod method, DoneHandler done) {
    const std::uint32_t request = nextRequest_++;
    pending_[request] = std::move(done);
    const HWND inbox = inbox_.address();
    // The worker holds only values: the path, the call and where to post. It may outlive the
    // opener; its result then has no inbox to go to and is dropped.
    auto work = [this, inbox, request, path, method, shell = shell_] {
        const bool shown = method == viewer::FolderMethod::Shell ? shell(path) : startExplorer(path);
        (void)CallInbox::post(inbox, [this, request, shown] { finish(request, shown); });
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the answer still comes later, as the port promises.
        if (!CallInbox::post(inbox, [this, request] { finish(request, false); })) pending_.erase(request);
    }
}

void Win32FolderOpener::finish(std::uint32_t request, bool shown) {
    auto found = pending_.find(request);
    if (found == pending_.end()) return;
    DoneHandler done = std::move(found->second);
    pending_.erase(found);
    if (done) done(shown);
}

}  // namespace tolvane::win32
