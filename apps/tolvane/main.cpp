// Tolvane: the bar program's entry. Builds the process-wide state and the ports,
// creates the bar window, runs the start-up sequence and then the message loop.
#include <windows.h>

#include "apps/tolvane/placeholders.hpp"
#include "core/shell/startup_sequence.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/procutil/win32_shell_services.hpp"
#include "win32/shell/bar_window.hpp"

using namespace tolvane;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    shell::AppState state = shell::makeInitialState(win32::commandLineArguments());

    win32::Win32FileSystem files;
    win32::Win32ProcessQueries processes;
    win32::Win32ShellServices shellServices;
    app::NoTrayIcon tray;
    app::NoPresetLoading presets;
    settings::GlobalSettings settings(files, win32::programDirectory());

    win32::BarWindow bar(instance);
    if (!bar.create()) return 1;

    shell::StartupPorts ports{files, processes, shellServices, bar, tray, presets};
    if (shell::runStartupSequence(state, settings, ports) == shell::StartupOutcome::Exit) return 0;

    bar.show();
    int exitCode = win32::runMessageLoop();

    // The orderly end: what the program shows outside its own window goes away with it.
    tray.removeIcon();
    return exitCode;
}
