#include "core/shell/bar.hpp"

#include "core/presets/keys/bar_keys.hpp"

namespace tolvane::shell {

using platform::TimerId;
using platform::TimerMode;

namespace {

actions::ClickPlace placeOf(menu::GroupRef group) { return {group.documentIndex, std::nullopt}; }
actions::ClickPlace placeOf(menu::ItemRef item) { return {item.groupDocumentIndex, item.documentIndex}; }

}  // namespace

Bar::Bar(BarPorts ports, BarActionPorts actionPorts, AppState& state, settings::GlobalSettings& settings)
    : ports_(ports),
      state_(state),
      settings_(settings),
      programDirectory_(settings.programDirectory()),
      presets_({ports.files, ports.timers, ports.window, ports.dialogs, ports.menu, ports.images}, state.shown,
               programDirectory_, *this),
      shownActions_(presets_, state.shown, programDirectory_),
      placement_({ports.desktop, ports.window, presets_}, state.shown, state.miniMode),
      // A press that became a drag clicks nothing when it ends.
      drag_({ports.desktop, ports.timers, ports.window}, placement_, state.tracking,
            [this] { ports_.menu.cancelPress(); }),
      tracker_({ports.desktop, ports.processes, ports.files, ports.window, presets_}, state.shown, state.startup.lists,
               state.tracking, placement_, drag_, programDirectory_),
      clicks_({ports.desktop, ports.processes, actionPorts.waiter, actionPorts.launcher, actionPorts.keys,
               actionPorts.windows, actionPorts.inputPermission, *this},
              {shownActions_, settings, state.tracking, ports.window}, {ports.files, actionPorts.sounds}) {}

Bar::~Bar() {
    ports_.timers.stop(TimerId::Tracking);
    ports_.timers.stop(TimerId::PresetWatch);
    ports_.timers.stop(TimerId::Notice);
}

StartupOutcome Bar::start() {
    const StartupPorts startup{ports_.files,  ports_.processes, ports_.desktop,
                               ports_.shell,  ports_.window,    ports_.tray,
                               ports_.timers, presets_,         [this] { trackingTick(); }};
    if (runStartupSequence(state_, settings_, startup) == StartupOutcome::Exit) return StartupOutcome::Exit;
    ports_.timers.start(TimerId::PresetWatch, kPresetWatchPeriod, TimerMode::Periodic, [this] { presetWatchTick(); });
    return StartupOutcome::Run;
}

void Bar::stop() {
    ports_.timers.stop(TimerId::Tracking);
    ports_.timers.stop(TimerId::PresetWatch);
    presets_.flushPendingSave();
    ports_.tray.removeIcon();
}

bool Bar::ticksHeld() const { return holds_ > 0 || ports_.dialogs.modalOpen(); }

void Bar::trackingTick() {
    if (!ticksHeld()) tracker_.trackForeground();
}

void Bar::presetWatchTick() {
    if (!ticksHeld()) presets_.reloadIfEdited();
}

void Bar::click(actions::ClickPlace place, actions::ClickButton button) {
    hold();
    const actions::ClickOutcome outcome = clicks_.handleMenuClick(place, button);
    // An action may have put the followed window above every other (window||top): the
    // bar goes above it again, or it could no longer be clicked, not even to undo that.
    if (outcome == actions::ClickOutcome::Handled) ports_.window.setTopmost(true);
    release();
}

void Bar::groupClicked(menu::GroupRef group) { click(placeOf(group), actions::ClickButton::Left); }
void Bar::itemClicked(menu::ItemRef item) { click(placeOf(item), actions::ClickButton::Left); }
void Bar::groupRightClicked(menu::GroupRef group) { click(placeOf(group), actions::ClickButton::Right); }
void Bar::itemRightClicked(menu::ItemRef item) { click(placeOf(item), actions::ClickButton::Right); }
void Bar::leftPressed(menu::Point) { drag_.leftPressed(); }
void Bar::leftReleased(menu::Point) { drag_.leftReleased(); }
// The context menu and mini mode arrive with the bar's popup menus.
void Bar::rightPressed(menu::Point) {}
void Bar::doubleClicked(menu::Point) {}

void Bar::userMoveSize(bool started) {
    if (started) {
        hold();
        placement_.userMoveSizeStarted();
    } else {
        placement_.userMoveSizeEnded();
        release();
    }
}

void Bar::resolutionChanged() {
    presets_.rebuildMenu();
    placement_.resolutionChanged();
}

void Bar::runCommand(BarCommand command) {
    switch (command) {
        case BarCommand::ReloadPreset:
            (void)presets_.readPresetConfig(state_.shown.activePreset, u"");
            break;
        case BarCommand::ChangeMenuFont:
            presets_.changeFont(presets::keys::kMenusFont);
            break;
        case BarCommand::ChangeItemFont:
            presets_.changeFont(presets::keys::kItemsFont);
            break;
        case BarCommand::PinToWindow: {
            const platform::WindowId target = state_.tracking.targetWindow;
            placement_.setPin(target, !placement_.pinned(target));
            break;
        }
        case BarCommand::ReloadSettings:
            state_.startup.lists = settings_.loadGlobalLists();
            break;
        case BarCommand::ToggleMiniMode:
            toggleMiniMode();
            break;
        case BarCommand::Exit:
            exitProgram();
            break;
        case BarCommand::SwitchPreset:
        case BarCommand::NewPreset:
        case BarCommand::OpenSettings:
        case BarCommand::EditPreset:
        case BarCommand::EditSettings:
        case BarCommand::CopyAppName:
        case BarCommand::ExcludeApp:
            log(u"this menu item is not available yet");
            break;
        case BarCommand::Dismiss:
            break;
    }
}

void Bar::showNotice(std::u16string_view text) {
    ports_.view.showNotice(text);
    ports_.timers.start(TimerId::Notice, kNoticeTime, TimerMode::OneShot, [this] { ports_.view.hideNotice(); });
}

void Bar::toggleMiniMode() { log(u"mini mode is not available yet"); }

void Bar::exitProgram() { ports_.view.close(); }

void Bar::log(std::u16string_view line) { ports_.view.log(line); }

void Bar::shownPresetChanged(const presets::ShownPreset&) {
    placement_.presetShown();
    tracker_.presetShown();
}

}  // namespace tolvane::shell
