// Tolvane: the bar program's entry. Builds the process-wide state and the ports,
// creates the bar window, runs the start-up sequence and then the message loop.
#include <windows.h>

#include "apps/tolvane/placeholders.hpp"
#include "core/shell/startup_sequence.hpp"
#include "win32/bar/bar_window.hpp"
#include "win32/base/message_loop.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/procutil/win32_shell_services.hpp"

using namespace tolvane;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    shell::AppState state = shell::makeInitialState(win32::commandLineArguments());

    win32::Win32FileSystem files;
    win32::Win32ProcessQueries processes;
    win32::Win32Desktop desktop;
    win32::Win32ShellServices shellServices;
    win32::Win32Timers timers;
    app::NoTrayIcon tray;
    app::NoPresetLoading presets;
    settings::GlobalSettings settings(files, win32::programDirectory());

    win32::BarWindow bar;
    if (!timers.ready() || !bar.create()) return 1;

    shell::StartupPorts ports{files, processes, desktop, shellServices, bar, tray, timers, presets, [] {}};
    if (shell::runStartupSequence(state, settings, ports) == shell::StartupOutcome::Exit) return 0;

    int exitCode = win32::runMessageLoop();

    // The orderly end: what the program shows outside its own window goes away with it.
    tray.removeIcon();
    return exitCode;
}
