// Tolvane: the bar program's entry. Builds the process-wide state and the ports,
// creates the bar window with its menu, runs the start-up sequence and then the
// message loop.
#include <windows.h>

#include "apps/tolvane/placeholders.hpp"
#include "core/follow/bar_frame.hpp"
#include "core/presets/shown_preset_controller.hpp"
#include "core/shell/bar_events.hpp"
#include "core/shell/startup_sequence.hpp"
#include "win32/bar/bar_window.hpp"
#include "win32/base/message_loop.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/dialogs/win32_dialogs.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/menu/rollup_menu_window.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/procutil/win32_shell_services.hpp"

using namespace tolvane;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    shell::AppState state = shell::makeInitialState(win32::commandLineArguments());
    const std::u16string programDirectory = win32::programDirectory();

    win32::Win32FileSystem files;
    win32::Win32ProcessQueries processes;
    win32::Win32Desktop desktop;
    win32::Win32ShellServices shellServices;
    win32::Win32Timers timers;
    win32::Win32Dialogs dialogs;
    app::NoTrayIcon tray;
    settings::GlobalSettings settings(files, programDirectory);
    shell::BarEvents events;

    win32::BarWindow bar;
    if (!timers.ready() || !bar.create()) return 1;
    dialogs.setOwner(bar.handle());

    win32::RollupMenuWindow menuWindow(timers, events);
    const platform::Rect barRect = bar.geometry();
    const platform::Rect place = follow::menuPlace(barRect.width, barRect.height, bar.dpi());
    if (!menuWindow.create(
            {.parent = bar.handle(), .rect = {place.left, place.top, place.width, place.height}, .dpi = bar.dpi()}))
        return 1;
    bar.setContent(menuWindow.handle());

    presets::ShownPresetController presets({files, timers, bar, dialogs, menuWindow.menu(), menuWindow.images()},
                                           state.shown, programDirectory);
    // What the user does to the bar's size is kept in the preset; the program's own moves are not.
    bar.onUserGeometry(
        [&](const platform::Rect&, const platform::Rect& after) { presets.storeBarSize(after.width, after.height); });

    shell::StartupPorts ports{
        files, processes, desktop, shellServices, bar, tray, timers, presets, [&] { presets.reloadIfEdited(); }};
    if (shell::runStartupSequence(state, settings, ports) == shell::StartupOutcome::Exit) return 0;

    int exitCode = win32::runMessageLoop();

    // The orderly end: a change still waiting to be saved is written, and what the
    // program shows outside its own window goes away with it.
    presets.flushPendingSave();
    tray.removeIcon();
    return exitCode;
}
