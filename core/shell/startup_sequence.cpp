#include "core/shell/startup_sequence.hpp"

#include "core/follow/tracking/foreground_tracker.hpp"
#include "core/platform/bar_identity.hpp"
#include "core/presets/preset_names.hpp"
#include "core/procutil/instances.hpp"
#include "core/procutil/path_names.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/shell/bar_identity.hpp"

namespace tolvane::shell {
namespace {

// Writes a shortcut to the program next to it unless its file is already there;
// a failure is retried at the next start because the file is still missing.
void ensureShortcut(const StartupPorts& ports, const std::u16string& programDirectory, std::u16string_view name,
                    std::u16string_view ownFileName, std::u16string_view argument) {
    std::u16string link = programDirectory + std::u16string(name);
    if (ports.files.exists(link + u".lnk")) return;
    platform::ShortcutProperties shortcut;
    shortcut.linkPath = link;
    shortcut.targetPath = programDirectory + u"\\" + std::u16string(ownFileName);
    shortcut.description = u"";
    shortcut.arguments = std::u16string(argument);
    (void)ports.shell.createShortcut(shortcut);
}

}  // namespace

StartupOutcome runStartupSequence(AppState& state, settings::GlobalSettings& settings, const StartupPorts& ports) {
    state.tracking.presetApp.clear();
    if (state.startup.commandArgs.empty()) state.startup.commandArgs.emplace_back();

    settings.writeTemplateIfMissing();

    const std::u16string& directory = settings.programDirectory();
    std::u16string ownFileName =
        procutil::fileNameOfPath(ports.processes.processImagePath(ports.processes.currentProcessId()), true);
    ensureShortcut(ports, directory, kShowTrayShortcut, ownFileName, kShowArgument);
    ensureShortcut(ports, directory, kForceCloseShortcut, ownFileName, kExitArgument);

    // The newest start wins. Only a process that runs a bar window is ended: an
    // unrelated program with the same file name keeps running.
    if (auto older =
            procutil::findRunningInstance(ports.processes, ports.desktop, ownFileName, platform::kBarWindowClass))
        (void)ports.processes.terminateProcess(*older);

    if (state.startup.commandArgs.front() == kExitArgument) return StartupOutcome::Exit;

    // The bar shows before anything can open a message box, so a broken preset never hides it.
    ports.bar.setVisible(true);

    if (settings.read(settings::keys::kSettingsSection, settings::keys::kShowTray, u"1") == u"1") {
        // A refused add (the taskbar not up yet) is made again when the taskbar announces
        // itself; that icon needs its menu too, so the handler goes on either way.
        (void)ports.tray.addIcon(u"");
        ports.tray.attachHandler();
    }

    settings.mergeSettingsTemplate();
    state.startup.lists = settings.loadGlobalLists();
    state.startup.settingsLoaded = true;
    ports.timers.start(kTrackingTimer, follow::kTrackingPeriod, platform::TimerMode::Periodic, ports.trackingTick);

    // A default preset that cannot be shown was reported by the loader; the bar runs on.
    (void)ports.presets.loadPreset(presets::kDefaultPreset, u"", u"");
    return StartupOutcome::Run;
}

}  // namespace tolvane::shell
