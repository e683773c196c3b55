#pragma once
// Shows a file in its folder on a worker thread, so the viewer answers while the shell
// takes its time (seconds under Wine, where its call may fail in the end); the result
// comes back to the window's thread through a posted message.
#include <cstdint>
#include <map>
#include <string>

#include "core/viewer/viewer_ports.hpp"
#include "win32/viewer/call_inbox.hpp"

namespace tolvane::win32 {

class Win32FolderOpener final : public viewer::FolderOpener {
public:
    // The shell's select-in-folder call, run on the worker; true when it showed the file.
    using ShellCall = bool (*)(const std::u16string& path);

    // The shell's own call unless a test gives another.
    explicit Win32FolderOpener(ShellCall shell = &showWithShell);
    // Results that arrive later are dropped; workers still running finish on their own.
    ~Win32FolderOpener() override = default;

    void showInFolder(const std::u16string& path, viewer::FolderMethod method, DoneHandler done) override;

    // SHOpenFolderAndSelectItems for the file; false when it does not exist or the call fails.
    static bool showWithShell(const std::u16string& path);
    // Starts the system's explorer.exe with /select,"PATH"; false when the file does not exist,
    // the path cannot be passed as one argument, or Explorer does not start.
    static bool startExplorer(const std::u16string& path);

private:
    void finish(std::uint32_t request, bool shown);

    ShellCall shell_;
    std::map<std::uint32_t, DoneHandler> pending_;
    std::uint32_t nextRequest_ = 0;
    CallInbox inbox_;  // last: it goes first, so no result arrives into a half-destroyed opener
};

}  // namespace tolvane::win32
