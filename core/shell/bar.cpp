#include "core/shell/bar.hpp"

#include <utility>

#include "core/editing/item_editor_messages.hpp"
#include "core/follow/tracking/app_names.hpp"
#include "core/menu/menu_accessibility.hpp"
#include "core/platform/dpi_scale.hpp"
#include "core/presets/keys/bar_keys.hpp"
#include "core/presets/preset_names.hpp"
#include "core/procutil/instances.hpp"
#include "core/procutil/path_names.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/shell/app_preset_creation.hpp"

namespace tolvane::shell {

using platform::TimerMode;

namespace {

actions::ClickPlace placeOf(menu::GroupRef group) { return {group.documentIndex, std::nullopt}; }
actions::ClickPlace placeOf(menu::ItemRef item) { return {item.groupDocumentIndex, item.documentIndex}; }

// The tray icon's tip: the program, and the application the bar follows.
std::u16string trayTip(std::u16string_view appName) {
    return appName.empty() ? std::u16string(u"Tolvane") : u"Tolvane - " + std::u16string(appName);
}

// Paths in config.ini may start with "./" for the program directory.
std::u16string expandProgramDirectory(std::u16string path, std::u16string_view directory) {
    const std::u16string prefix = std::u16string(directory) + u"\\";
    for (std::size_t at = path.find(u"./"); at != std::u16string::npos; at = path.find(u"./", at + prefix.size()))
        path.replace(at, 2, prefix);
    return path;
}

}  // namespace

Bar::Bar(BarPorts ports, BarWindowViews views, BarActionPorts actionPorts, AppState& state,
         settings::GlobalSettings& settings)
    : ports_(ports),
      launcher_(actionPorts.launcher),
      state_(state),
      settings_(settings),
      programDirectory_(settings.programDirectory()),
      gate_(ports.dialogs),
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
              {shownActions_, settings, state.tracking, ports.window}, {ports.files, actionPorts.sounds}),
      settingsWindow_(
          {views.settings, *this, presets_, ports.shell, ports.files},
          {procutil::fileNameOfPath(ports.processes.processImagePath(ports.processes.currentProcessId()), true),
           programDirectory_}),
      presetList_({views.presetList, views.presetFolders, ports.files, presets_, ports.shell, *this}, programDirectory_,
                  [this] { return state_.shown.activePreset; }),
      editMode_(presets_, state.shown, programDirectory_, *this),
      itemEditor_(views.itemEditor, editMode_, ports.files, ports.dialogs) {}

Bar::~Bar() {
    ports_.timers.stop(kTrackingTimer);
    ports_.timers.stop(kPresetWatchTimer);
    ports_.timers.stop(kNoticeTimer);
    ports_.timers.stop(kKeyboardBackTimer);
}

StartupOutcome Bar::start() {
    const StartupPorts startup{ports_.files,  ports_.processes, ports_.desktop,
                               ports_.shell,  ports_.window,    ports_.tray,
                               ports_.timers, presets_,         [this] { trackingTick(); }};
    if (runStartupSequence(state_, settings_, startup) == StartupOutcome::Exit) return StartupOutcome::Exit;
    ports_.timers.start(kPresetWatchTimer, kPresetWatchPeriod, TimerMode::Periodic, [this] { presetWatchTick(); });
    updateTrayTip();
    return StartupOutcome::Run;
}

void Bar::stop() {
    ports_.timers.stop(kTrackingTimer);
    ports_.timers.stop(kPresetWatchTimer);
    presets_.flushPendingSave();
    ports_.tray.removeIcon();
}

bool Bar::ticksHeld() const { return gate_.held(); }

void Bar::trackingTick() {
    if (ticksHeld()) return;
    tracker_.trackForeground();
    if (state_.tracking.targetWindow != tipWindow_) updateTrayTip();
}

std::u16string Bar::followedAppName() const {
    return procutil::windowProcessName(ports_.desktop, ports_.processes, state_.tracking.targetWindow);
}

void Bar::updateTrayTip() {
    tipWindow_ = state_.tracking.targetWindow;
    ports_.tray.setTip(trayTip(followedAppName()));
    nameBar(state_.shown.activePreset);
}

void Bar::nameBar(std::u16string_view preset) {
    ports_.view.nameBar(menu::barAccessibleName(preset, followedAppName()));
}

void Bar::presetWatchTick() {
    if (!ticksHeld()) presets_.reloadIfEdited();
}

void Bar::click(actions::ClickPlace place, actions::ClickButton button) {
    const TickGate::Hold clickHold = gate_.hold();
    const actions::ClickOutcome outcome = clicks_.handleMenuClick(place, button);
    // An action may have put the followed window above every other (window||top): the
    // bar goes above it again, or it could no longer be clicked, not even to undo that.
    if (outcome == actions::ClickOutcome::Handled) ports_.window.setTopmost(true);
}

void Bar::rightClick(actions::ClickPlace place) {
    if (shownActions_.clickAction(place, actions::ClickButton::Right).empty())
        openContextMenu();
    else
        click(place, actions::ClickButton::Right);
}

void Bar::groupClicked(menu::GroupRef group) {
    if (editMode_.on())
        openEditor({group.documentIndex, std::nullopt});
    else
        click(placeOf(group), actions::ClickButton::Left);
}

void Bar::itemClicked(menu::ItemRef item) {
    if (editMode_.on())
        openEditor({item.groupDocumentIndex, item.documentIndex});
    else
        click(placeOf(item), actions::ClickButton::Left);
}

void Bar::groupRightClicked(menu::GroupRef group) {
    if (editMode_.on())
        openEditMenu({group.documentIndex, std::nullopt});
    else
        rightClick(placeOf(group));
}

void Bar::itemRightClicked(menu::ItemRef item) {
    if (editMode_.on())
        openEditMenu({item.groupDocumentIndex, item.documentIndex});
    else
        rightClick(placeOf(item));
}
void Bar::leftPressed(menu::Point point) {
    // In edit mode a press carries a header or an item to where it is let go; the bar itself
    // still moves by its frame.
    if (editMode_.on())
        pressedHere_ = ports_.menu.hitTest(point);
    else
        drag_.leftPressed();
}

void Bar::leftReleased(menu::Point point) {
    if (!pressedHere_) {
        drag_.leftReleased();
        return;
    }
    const menu::MenuHit from = *std::exchange(pressedHere_, std::nullopt);
    const menu::MenuHit to = ports_.menu.hitTest(point);
    if (!editMode_.on() || from == to) return;
    // A move changes places, and the editor names its entry by its place. Settled, it may
    // have changed the bar: the parts are looked up after it.
    if (!itemEditor_.leave()) return;
    const menu::MenuGroup* fromGroup = ports_.menu.findGroup(from.group);
    const menu::MenuGroup* toGroup = ports_.menu.findGroup(to.group);
    if (!fromGroup || !toGroup) return;
    const auto hasRow = [](const menu::MenuGroup* group, const menu::MenuHit& hit) {
        return hit.item >= 0 && static_cast<std::size_t>(hit.item) < group->items.size();
    };
    if (from.part == menu::MenuPart::Item && (!hasRow(fromGroup, from) || !hasRow(toGroup, to))) return;
    if (from.part == menu::MenuPart::Header && to.part == menu::MenuPart::Header) {
        editing::EntryPlace place{fromGroup->documentIndex, std::nullopt};
        reportEdit(editMode_.moveTo(place, toGroup->documentIndex));
    } else if (from.part == menu::MenuPart::Item && to.part == menu::MenuPart::Item && from.group == to.group) {
        editing::EntryPlace place{fromGroup->documentIndex, fromGroup->items[from.item].documentIndex};
        reportEdit(editMode_.moveTo(place, toGroup->items[to.item].documentIndex));
    }
}
void Bar::rightPressed(menu::Point) { openContextMenu(); }
void Bar::doubleClicked(menu::Point) { setMiniMode(true); }

void Bar::coverDoubleClicked() { setMiniMode(false); }

void Bar::coverLeftButton(bool pressed) {
    if (pressed)
        drag_.leftPressed();
    else
        drag_.leftReleased();
}

TickGate::Hold Bar::holdForPopup() {
    TickGate::Hold popupHold = gate_.hold();
    // The menu gives the keyboard back itself when it closes; taken away from it while it is
    // open, the keyboard could no longer walk it.
    ports_.timers.stop(kKeyboardBackTimer);
    return popupHold;
}

void Bar::openContextMenu() {
    const std::u16string appName = followedAppName();
    if (!appName.empty()) excludedMark_ = follow::listHoldsApp(state_.startup.lists.blacklist, appName);
    std::optional<BarCommand> chosen;
    {
        const TickGate::Hold popupHold = holdForPopup();
        chosen = ports_.menus.openContextMenu({appName, placement_.pinned(state_.tracking.targetWindow), excludedMark_,
                                               editMode_.on(), editMode_.canUndo()});
    }
    if (chosen) runCommand(*chosen, appName);
    afterMenuCommand(chosen.has_value());
}

void Bar::trayMenuRequested() {
    const std::u16string appName = followedAppName();
    std::optional<TrayMenuChoice> chosen;
    {
        const TickGate::Hold popupHold = holdForPopup();
        chosen = ports_.menus.openTrayMenu({appName, state_.miniMode, state_.startup.lists.blacklist});
    }
    if (chosen) runCommand(chosen->command, chosen->command == BarCommand::IncludeApp ? chosen->app : appName);
    afterMenuCommand(chosen.has_value());
}

void Bar::afterMenuCommand(bool ran) {
    // The menu gave the keyboard back as it closed, but a dialog the command opened (a font, a
    // question) took it again and, when it closed, the system gave it to the bar. What the
    // dialog saw in front when it opened is no guide: the menu's hand-back may not have
    // arrived yet. So the followed window gets it back here, as after the bar's own windows.
    if (ran) giveKeyboardBack();
}

void Bar::setMiniMode(bool on) {
    if (on && !state_.miniMode) {
        const platform::Rect before = ports_.window.geometry();
        const int dpi = ports_.window.dpi();
        sizeBeforeMini_ =
            platform::Size{platform::scaleFromDpi(before.width, dpi), platform::scaleFromDpi(before.height, dpi)};
    }
    state_.miniMode = on;
    if (on) {
        const std::u16string cover = expandProgramDirectory(
            settings_.read(settings::keys::kSettingsSection, settings::keys::kCover), programDirectory_);
        const std::string bytes = cover.empty() ? std::string{} : ports_.files.readBytes(cover).value_or("");
        placement_.coverShown(ports_.view.showCover(bytes));
    } else {
        ports_.view.hideCover();
        placement_.applyWindowGeometry();
        // A preset without a stored size would keep the cover's: the bar gets back its own.
        if (!state_.shown.storedSize && sizeBeforeMini_) {
            const int dpi = ports_.window.dpi();
            placement_.moveWindowTo(std::nullopt, std::nullopt, platform::scaleToDpi(sizeBeforeMini_->width, dpi),
                                    platform::scaleToDpi(sizeBeforeMini_->height, dpi));
        }
        sizeBeforeMini_.reset();
    }
    placement_.placeBar(state_.tracking.targetWindow);
}

void Bar::setEditMode(bool on) {
    if (on == editMode_.on()) return;
    if (!on && !itemEditor_.leave()) return;  // "取消": the editor and edit mode stay
    editMode_.setOn(on);
    ports_.view.showEditFrame(on);
    ports_.menu.setShowsDropTarget(on);
    editHold_ = on ? gate_.hold() : TickGate::Hold{};
}

void Bar::openEditor(const editing::EntryPlace& place, bool newEntry) {
    // The entry open now is settled first; another entry's changes are never dropped unasked.
    if (itemEditor_.isOpen() && (newEntry || itemEditor_.place() != place) && !itemEditor_.leave()) return;
    if (!itemEditor_.open(place, newEntry)) showNotice(editing::kEntryGone);
}

void Bar::openEditMenu(editing::EntryPlace place) {
    std::optional<EditCommand> chosen;
    {
        const TickGate::Hold popupHold = holdForPopup();
        chosen =
            ports_.menus.openEditMenu({place.isGroup(), editMode_.canMove(place, editing::MoveDirection::Up),
                                       editMode_.canMove(place, editing::MoveDirection::Down), editMode_.canUndo()});
    }
    if (!chosen) return;
    // Every command but these changes places, and the editor names its entry by its place.
    const bool keepsPlaces = *chosen == EditCommand::Edit || *chosen == EditCommand::Undo;
    if (!keepsPlaces && *chosen != EditCommand::EndEditMode && !itemEditor_.leave()) return;
    switch (*chosen) {
        case EditCommand::Edit:
            openEditor(place);
            break;
        case EditCommand::NewItem: {
            const editing::EditReport report = editMode_.addItem(place);
            reportEdit(report);
            if (report.outcome == editing::EditOutcome::Saved) openEditor(place, true);
            break;
        }
        case EditCommand::NewGroup: {
            const editing::EditReport report = editMode_.addGroup(place);
            reportEdit(report);
            if (report.outcome == editing::EditOutcome::Saved) openEditor(place, true);
            break;
        }
        case EditCommand::MoveUp:
            reportEdit(editMode_.move(place, editing::MoveDirection::Up));
            break;
        case EditCommand::MoveDown:
            reportEdit(editMode_.move(place, editing::MoveDirection::Down));
            break;
        case EditCommand::Delete: {
            const std::optional<editing::EntryFields> fields = editMode_.entryFields(place);
            if (!fields) break;
            if (ports_.dialogs.askYesNo(editing::deleteQuestion(fields->caption, place.isGroup()), u"Tolvane"))
                reportEdit(editMode_.remove(place));
            break;
        }
        case EditCommand::Undo:
            undoEdit();
            break;
        case EditCommand::EndEditMode:
            setEditMode(false);
            break;
    }
}

void Bar::showGroup(std::int32_t documentIndex) {
    for (int group = 0; group < ports_.menu.groupCount(); ++group) {
        const menu::MenuGroup* shown = ports_.menu.findGroup(group);
        if (shown && shown->documentIndex == documentIndex) ports_.menu.openGroupAtOnce(group);
    }
}

void Bar::undoEdit() {
    // An entry made for the editor is the newest change: undoing it cancels the editor.
    if (itemEditor_.onNewEntry()) {
        itemEditor_.cancelClicked();
        return;
    }
    // Otherwise the editor, which names its entry by its place (an undo may give it to
    // another), is settled first.
    if (!itemEditor_.leave()) return;
    const editing::EditReport report = editMode_.undo();
    if (report.outcome == editing::EditOutcome::Refused && report.reason == editing::EditResult::NothingToUndo)
        showNotice(u"没有可撤销的修改");
    else
        reportEdit(report);
}

void Bar::reportEdit(const editing::EditReport& report) {
    switch (report.outcome) {
        case editing::EditOutcome::Saved:
            break;
        case editing::EditOutcome::Refused:
            showNotice(editing::refusalMessage(report.reason));
            break;
        case editing::EditOutcome::FileChanged:
            if (ports_.dialogs.askYesNo(u"预设文件已被其他程序修改。要重新载入它吗？", u"Tolvane"))
                (void)presets_.reloadShown();
            break;
        case editing::EditOutcome::WriteFailed:
            showNotice(editing::kWriteFailed);
            break;
        case editing::EditOutcome::NoDocument:
            showNotice(kNoPresetShown);
            break;
    }
}

void Bar::userMoveSize(bool started) {
    if (started) {
        moveSizeHold_ = gate_.hold();
        placement_.userMoveSizeStarted();
    } else {
        placement_.userMoveSizeEnded();
        moveSizeHold_.end();
    }
}

void Bar::resolutionChanged() {
    presets_.rebuildMenu();
    placement_.resolutionChanged();
}

void Bar::runCommand(BarCommand command, std::u16string_view appName) {
    switch (command) {
        case BarCommand::NewPreset:
            createAppPreset(appName);
            break;
        // Both act on the document the bar tried to show when none is shown (a broken
        // default at start-up), so the user can reach the file and try it again.
        case BarCommand::ReloadPreset:
            if (presets_.wantedPreset().empty())
                showNotice(kNoPresetShown);
            else
                (void)presets_.reloadShown();  // a failure says why in the loader's message
            break;
        case BarCommand::EditPreset:
            if (presets_.wantedPreset().empty())
                showNotice(kNoPresetShown);
            else
                openInAssociatedProgram(
                    presets::documentPath(programDirectory_, presets_.wantedPreset(), presets::kMainDocument));
            break;
        case BarCommand::ChangeMenuFont:
            presets_.changeFont(presets::keys::kMenusFont);
            break;
        case BarCommand::ChangeItemFont:
            presets_.changeFont(presets::keys::kItemsFont);
            break;
        case BarCommand::ToggleEditMode:
            setEditMode(!editMode_.on());
            break;
        case BarCommand::UndoEdit:
            undoEdit();
            break;
        case BarCommand::PinToWindow: {
            const platform::WindowId target = state_.tracking.targetWindow;
            placement_.setPin(target, !placement_.pinned(target));
            break;
        }
        case BarCommand::ReloadSettings:
            state_.startup.lists = settings_.loadGlobalLists();
            break;
        case BarCommand::EditSettings:
            openInAssociatedProgram(settings_.configIniPath());
            break;
        case BarCommand::CopyAppName:
            if (!appName.empty() && !ports_.clipboard.setText(appName)) showNotice(u"无法写入剪贴板");
            break;
        case BarCommand::ExcludeApp:
            toggleExclusion(appName);
            break;
        case BarCommand::IncludeApp:
            setExclusion(appName, false);
            break;
        case BarCommand::ToggleMiniMode:
            setMiniMode(!state_.miniMode);
            break;
        case BarCommand::Exit:
            exitProgram();
            break;
        case BarCommand::SwitchPreset:
            openPresetList();
            break;
        case BarCommand::OpenSettings:
            openSettings();
            break;
        case BarCommand::Dismiss:
            break;
    }
}

void Bar::openPresetList() {
    // The list is modal: open() returns when it closed, and no tick changes the preset under it.
    {
        const TickGate::Hold listHold = gate_.hold();
        presetList_.open();
    }
    giveKeyboardBack();
}

bool Bar::loadPreset(std::u16string_view presetName, std::u16string_view ownerApp, std::u16string_view configName) {
    if (!presets_.loadPreset(presetName, ownerApp, configName)) return false;
    tracker_.presetChosenByHand();
    return true;
}

void Bar::openSettings() {
    if (!settingsHold_.holds()) settingsHold_ = gate_.hold();
    settingsWindow_.open();
}

std::optional<settings_window::ShownOpacity> Bar::shownOpacity() const {
    if (presets_.shownPath().empty()) return std::nullopt;
    return settings_window::ShownOpacity{presets_.shownPath(), state_.shown.opacity};
}

void Bar::previewOpacity(int alpha) { ports_.window.setOpacity(alpha); }

void Bar::restoreOpacity() { presets_.applyOpacity(); }

void Bar::settingsClosed() {
    if (!settingsHold_.holds()) return;
    settingsHold_.end();
    giveKeyboardBack();
}

void Bar::giveKeyboardBack() {
    ports_.timers.start(kKeyboardBackTimer, kKeyboardBackDelay, TimerMode::OneShot, [this] {
        const platform::WindowId target = state_.tracking.targetWindow;
        const platform::WindowId front = ports_.desktop.foregroundWindow();
        const bool oursInFront = front == platform::WindowId::None ||
                                 ports_.desktop.windowProcessId(front) == ports_.processes.currentProcessId();
        if (target != platform::WindowId::None && oursInFront && !settingsWindow_.isOpen() && !itemEditor_.isOpen())
            (void)ports_.desktop.setForegroundWindow(target);
    });
}

void Bar::openInAssociatedProgram(const std::u16string& path) {
    if (launcher_.openWithShell(path)) return;
    // A file type no program is registered for (.json on many systems) opens in Notepad,
    // so the edit items always lead to an editor.
    if (ports_.files.exists(path) && launcher_.startProcess(u"notepad.exe \"" + path + u"\"", u"")) return;
    showNotice(u"无法打开 " + path);
}

void Bar::createAppPreset(std::u16string_view appName) {
    const AppPresetResult result = shell::createAppPreset(ports_.files, settings_, appName);
    if (result.outcome == AppPresetCreation::Created || result.outcome == AppPresetCreation::Existed) {
        state_.startup.lists = settings_.loadGlobalLists();
        (void)presets_.loadPreset(result.presetName, appName, u"");
    }
    showNotice(appPresetNotice(result));
}

void Bar::toggleExclusion(std::u16string_view appName) { setExclusion(appName, !excludedMark_); }

void Bar::setExclusion(std::u16string_view appName, bool excluded) {
    if (appName.empty()) return;
    // The bar hides only for an exclusion the file holds, so a restart shows what it showed.
    const settings::ConfigWrite result = settings_.applyExclusion(state_.startup.lists.blacklist, appName, excluded);
    excludedMark_ = follow::listHoldsApp(state_.startup.lists.blacklist, appName);
    if (result != settings::ConfigWrite::Written)
        showNotice(settings::configWriteNotice(result, settings_.configIniPath()));
}

void Bar::showNotice(std::u16string_view text) {
    ports_.view.showNotice(text);
    ports_.timers.start(kNoticeTimer, kNoticeTime, TimerMode::OneShot, [this] { ports_.view.hideNotice(); });
}

void Bar::toggleMiniMode() { setMiniMode(!state_.miniMode); }

void Bar::exitProgram() { ports_.view.close(); }

void Bar::log(std::u16string_view line) { ports_.view.log(line); }

void Bar::shownPresetChanged(const presets::ShownPreset& shown) {
    // The editor names its entry by its place in the document it opened on; in a document read
    // anew (another preset, a reload, an undo) that place may hold another entry.
    itemEditor_.drop();
    placement_.presetShown();
    tracker_.presetShown();
    nameBar(shown.activePreset);
}

}  // namespace tolvane::shell
