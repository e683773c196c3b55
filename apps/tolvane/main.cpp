// Tolvane: the bar program's entry. Builds the process-wide state and the ports,
// creates the bar window with its menu, connects the menu's events to the actions
// and the drag, runs the start-up sequence and then the message loop.
#include <windows.h>

#include "apps/tolvane/bar_action_host.hpp"
#include "apps/tolvane/placeholders.hpp"
#include "core/actions/menu_click_handler.hpp"
#include "core/follow/bar_frame.hpp"
#include "core/follow/placement/bar_drag.hpp"
#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking/foreground_tracker.hpp"
#include "core/presets/shown_preset_controller.hpp"
#include "core/shell/bar_events.hpp"
#include "core/shell/placed_preset_loading.hpp"
#include "core/shell/shown_preset_views.hpp"
#include "core/shell/startup_sequence.hpp"
#include "win32/actions/win32_input_permission.hpp"
#include "win32/actions/win32_key_sender.hpp"
#include "win32/actions/win32_launcher.hpp"
#include "win32/actions/win32_sound_player.hpp"
#include "win32/actions/win32_waiter.hpp"
#include "win32/actions/win32_window_styler.hpp"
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

namespace {

actions::ClickPlace placeOf(menu::GroupRef group) { return {group.documentIndex, std::nullopt}; }
actions::ClickPlace placeOf(menu::ItemRef item) { return {item.groupDocumentIndex, item.documentIndex}; }

}  // namespace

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

    // The shown preset, and the views the tracker, the placement and the clicks read it through.
    presets::ShownPresetController presets({files, timers, bar, dialogs, menuWindow.menu(), menuWindow.images()},
                                           state.shown, programDirectory);
    shell::ShownPresetViews shown(presets, state.shown, programDirectory);

    // Following the application in front, placing the bar beside it, dragging and pinning.
    follow::BarPlacement placement({desktop, bar, shown}, state.miniMode);
    follow::BarDrag drag({desktop, timers, bar}, placement, state.tracking);
    shell::PlacedPresetLoading loading(presets, placement);
    follow::ForegroundTracker tracker({desktop, processes, files, dialogs, bar, loading, shown}, state.startup.lists,
                                      state.tracking, placement, drag, programDirectory);
    // While the user holds the bar's frame or band no tick runs: the window system may
    // report another window in front meanwhile (Wine reports its desktop), and the bar
    // must neither hide nor move under the pointer.
    bar.onUserMoveSize([&](bool started) {
        if (started) {
            tracker.holdTicks();
            placement.userMoveSizeStarted();
        } else {
            placement.userMoveSizeEnded();
            tracker.releaseTicks();
        }
    });

    // Clicks: the action at the clicked place runs on the followed application, then its sound plays.
    win32::Win32Waiter waiter;
    win32::Win32Launcher launcher;
    win32::Win32KeySender keys;
    win32::Win32WindowStyler styler;
    win32::Win32InputPermission permission;
    win32::Win32SoundPlayer sounds;
    app::BarActionHost host(bar.handle(), menuWindow.tooltip(), timers);
    actions::MenuClickHandler clicks({desktop, processes, waiter, launcher, keys, styler, permission, host},
                                     {shown, settings, state.tracking, bar}, {files, sounds});
    // No tick runs while a click is handled: its action may wait, and the tick could rebuild the menu.
    auto click = [&](actions::ClickPlace at, actions::ClickButton button) {
        tracker.holdTicks();
        (void)clicks.handleMenuClick(at, button);
        tracker.releaseTicks();
    };
    events.onGroupClicked = [&](menu::GroupRef g) { click(placeOf(g), actions::ClickButton::Left); };
    events.onItemClicked = [&](menu::ItemRef i) { click(placeOf(i), actions::ClickButton::Left); };
    events.onGroupRightClicked = [&](menu::GroupRef g) { click(placeOf(g), actions::ClickButton::Right); };
    events.onItemRightClicked = [&](menu::ItemRef i) { click(placeOf(i), actions::ClickButton::Right); };
    events.onLeftPressed = [&](menu::Point) { drag.leftPressed(); };
    events.onLeftReleased = [&](menu::Point) { drag.leftReleased(); };

    shell::StartupPorts ports{
        files, processes, desktop, shellServices, bar, tray, timers, loading, [&] { tracker.trackForeground(); }};
    if (shell::runStartupSequence(state, settings, ports) == shell::StartupOutcome::Exit) return 0;

    // An edit of the shown preset's file is taken up within a second or so; not while a
    // click is handled, since a reload rebuilds the menu the click came from.
    timers.start(platform::TimerId::PresetWatch, std::chrono::milliseconds(500), platform::TimerMode::Periodic, [&] {
        if (!tracker.ticksHeld()) presets.reloadIfEdited();
    });

    int exitCode = win32::runMessageLoop();

    // The orderly end: a change still waiting to be saved is written, and what the
    // program shows outside its own window goes away with it.
    timers.stop(platform::TimerId::Tracking);
    timers.stop(platform::TimerId::PresetWatch);
    presets.flushPendingSave();
    tray.removeIcon();
    return exitCode;
}
