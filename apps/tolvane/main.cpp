// Tolvane: the bar program's entry. Builds the process-wide state, the ports and the
// bar's windows, hands them to the bar's owner, runs start-up and the message loop.
#include <windows.h>

#include "apps/tolvane/resources.h"
#include "core/shell/bar.hpp"
#include "core/shell/bar_event_relay.hpp"
#include "core/shell/popup_bar_menus.hpp"
#include "win32/actions/win32_input_permission.hpp"
#include "win32/actions/win32_key_sender.hpp"
#include "win32/actions/win32_launcher.hpp"
#include "win32/actions/win32_sound_player.hpp"
#include "win32/actions/win32_waiter.hpp"
#include "win32/actions/win32_window_styler.hpp"
#include "win32/bar/bar_popup_menus.hpp"
#include "win32/bar/bar_window.hpp"
#include "win32/base/gdi.hpp"
#include "win32/base/message_loop.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/crash/crash_handler.hpp"
#include "win32/desktop/win32_clipboard.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/dialogs/win32_dialogs.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/item_editor/item_editor_window.hpp"
#include "win32/preset_list/preset_list_window.hpp"
#include "win32/preset_list/win32_preset_folders.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/procutil/win32_shell_services.hpp"
#include "win32/settings_window/settings_window.hpp"
#include "win32/tray/win32_tray_icon.hpp"

using namespace tolvane;

namespace {

// The program's icon at the size the notification area shows; none when it has no icon.
win32::Icon smallProgramIcon() {
    return win32::Icon(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TOLVANE),
                                                       IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                       ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win32::installCrashHandler(u"Tolvane");
    shell::AppState state = shell::makeInitialState(win32::commandLineArguments());

    win32::Win32FileSystem files;
    win32::Win32ProcessQueries processes;
    win32::Win32Desktop desktop;
    win32::Win32ShellServices shellServices;
    win32::Win32Timers timers;
    settings::GlobalSettings settings(files, win32::programDirectory());

    // The windows report to the bar's owner, which is made from them: the relay takes
    // their events until it is connected, before any can arrive.
    shell::BarEventRelay events;
    win32::BarWindow window(timers, events, events);
    const win32::Icon icon = smallProgramIcon();
    win32::Win32TrayIcon tray(events, icon.get());
    if (!timers.ready() || !window.create() || !tray.create()) return 1;
    win32::Win32Dialogs dialogs(window.handle());
    win32::Win32Clipboard clipboard(window.handle());
    win32::BarPopupMenus popups(window.handle());
    shell::PopupBarMenus menus(popups);
    win32::SettingsWindow settingsWindow(window.handle());
    win32::PresetListWindow presetListWindow(window.handle());
    win32::Win32PresetFolders presetFolders;
    win32::ItemEditorWindow itemEditorWindow(window.handle(), instance);

    win32::Win32Waiter waiter;
    win32::Win32Launcher launcher;
    win32::Win32KeySender keys;
    win32::Win32WindowStyler styler;
    win32::Win32InputPermission permission;
    win32::Win32SoundPlayer sounds;

    shell::Bar bar({files, processes, desktop, shellServices, timers, dialogs, window, window, tray, clipboard, menus,
                    window.menuWindow().menu(), window.menuWindow().images()},
                   {settingsWindow, presetListWindow, presetFolders, itemEditorWindow},
                   {waiter, launcher, keys, styler, permission, sounds}, state, settings);
    events.connect(bar);
    settingsWindow.bind(&bar.settingsWindow());
    presetListWindow.bind(&bar.presetList());
    itemEditorWindow.bind(bar.itemEditor());

    if (bar.start() == shell::StartupOutcome::Exit) return 0;
    const int exitCode = win32::runMessageLoop();
    bar.stop();
    return exitCode;
}
