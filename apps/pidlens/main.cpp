// Pidlens: the process viewer's entry. Shows what it learns about the process whose
// id is its first argument until its window is closed.
#include <windows.h>

#include "core/viewer/process_viewer.hpp"
#include "win32/base/message_loop.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/crash/crash_handler.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/viewer/viewer_window.hpp"
#include "win32/viewer/win32_folder_opener.hpp"
#include "win32/viewer/win32_process_end_watch.hpp"
#include "win32/viewer/win32_process_inspector.hpp"

using namespace tolvane;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    win32::installCrashHandler(u"Pidlens");
    win32::Win32ProcessQueries processes;
    win32::Win32Desktop desktop;
    win32::Win32ProcessInspector inspector;
    win32::Win32ProcessEndWatch endWatch;
    win32::Win32FolderOpener folders;
    win32::Win32Timers timers;
    if (!timers.ready()) return 1;
    win32::ViewerWindow window;
    if (!window.create()) return 1;

    viewer::ProcessViewer viewer({processes, desktop, inspector, endWatch, folders, timers, window});
    window.bind(&viewer);
    viewer.start(win32::commandLineArguments());
    window.show(showCommand);
    int exitCode = win32::runMessageLoop();
    window.bind(nullptr);
    return exitCode;
}
