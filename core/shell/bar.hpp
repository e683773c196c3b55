#pragma once
// The bar's one owner. It composes the bar's behaviour from the core's parts (the
// shown preset, the placement and the drag, the tracking tick, the clicks), runs
// their timers, and answers every event the bar's windows report: the menu's clicks
// and presses, the user's moves and resizes of the bar, a change of resolution, and
// the commands of the popup menus.
//
// Holds: no tracking tick runs while a click is handled (its action may wait, and a
// tick could rebuild the menu under it), while the user moves or sizes the bar (the
// system may report another window in front meanwhile, and the bar must not move
// under the pointer) and while a dialog of ours is open; the preset watch waits for
// the same holds, since a reload rebuilds the menu too.
#include <chrono>
#include <optional>
#include <string>

#include "core/actions/action_ports.hpp"
#include "core/actions/menu_click_handler.hpp"
#include "core/actions/sound_player.hpp"
#include "core/editing/item_editor_model.hpp"
#include "core/follow/placement/bar_drag.hpp"
#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking/foreground_tracker.hpp"
#include "core/menu/menu_images.hpp"
#include "core/menu/menu_ports.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/platform/bar_view.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/clipboard.hpp"
#include "core/platform/desktop.hpp"
#include "core/platform/dialogs.hpp"
#include "core/platform/file_system.hpp"
#include "core/platform/process_queries.hpp"
#include "core/platform/shell_services.hpp"
#include "core/platform/timers.hpp"
#include "core/platform/tray_icon_port.hpp"
#include "core/preset_list/preset_list_model.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/presets/shown_preset_controller.hpp"
#include "core/settings/global_settings.hpp"
#include "core/settings_window/settings_window_model.hpp"
#include "core/shell/app_state.hpp"
#include "core/shell/bar_menus.hpp"
#include "core/shell/edit_mode.hpp"
#include "core/shell/shown_preset_actions.hpp"
#include "core/shell/startup_sequence.hpp"
#include "core/shell/tick_gate.hpp"

namespace tolvane::shell {

// Shown when a command needs a preset document and the bar never tried one.
inline constexpr char16_t kNoPresetShown[] = u"没有显示中的预设";

// The system and the bar's windows.
struct BarPorts {
    platform::FileSystem& files;
    platform::ProcessQueries& processes;
    platform::Desktop& desktop;
    platform::ShellServices& shell;
    platform::Timers& timers;
    platform::Dialogs& dialogs;
    platform::BarWindowPort& window;
    platform::BarView& view;
    platform::TrayIconPort& tray;
    platform::Clipboard& clipboard;
    BarMenus& menus;
    menu::RollupMenu& menu;
    menu::MenuImages& images;
};

// The bar's two windows beside it, as their logic sees them.
struct BarWindowViews {
    settings_window::SettingsView& settings;
    preset_list::PresetListView& presetList;
    preset_list::PresetFolders& presetFolders;
    editing::ItemEditorView& itemEditor;
};

// What actions and click sounds go through.
struct BarActionPorts {
    actions::Waiter& waiter;
    actions::Launcher& launcher;
    actions::KeySender& keys;
    actions::WindowStyler& windows;
    const actions::InputPermission& inputPermission;
    actions::SoundPlayer& sounds;
};

// The bar's own timers: a notice's end, the look at the shown preset's file, and giving the
// keyboard back.
inline constexpr platform::TimerName kNoticeTimer{"notice"};
inline constexpr platform::TimerName kPresetWatchTimer{"preset watch"};
inline constexpr platform::TimerName kKeyboardBackTimer{"keyboard back"};

class Bar final : public menu::MenuEvents,
                  public platform::BarWindowEvents,
                  public platform::TrayIconEvents,
                  private actions::ActionHost,
                  private presets::ShownPresetListener,
                  private presets::PresetLoading,
                  private settings_window::SettingsHost,
                  private EditModeHost {
public:
    // How long a notice stays beside the bar.
    static constexpr std::chrono::milliseconds kNoticeTime{4000};
    // How often the shown preset's file is looked at for an edit.
    static constexpr std::chrono::milliseconds kPresetWatchPeriod{500};
    // How long after a window of ours closed the followed window gets the keyboard back: the
    // system activates the closed window's owner (the bar) first.
    static constexpr std::chrono::milliseconds kKeyboardBackDelay{100};

    // state and settings are the process's; programDirectory holds config.ini and preset\.
    Bar(BarPorts ports, BarWindowViews views, BarActionPorts actionPorts, AppState& state,
        settings::GlobalSettings& settings);
    ~Bar() override;

    // Runs the start-up sequence and starts the timers; Exit when the program ends at once.
    [[nodiscard]] StartupOutcome start();
    // The orderly end: the timers stop, a change still waiting to be saved is written,
    // and the tray icon goes.
    void stop();

    // The menu's events.
    void groupClicked(menu::GroupRef group) override;
    void itemClicked(menu::ItemRef item) override;
    void groupRightClicked(menu::GroupRef group) override;
    void itemRightClicked(menu::ItemRef item) override;
    void leftPressed(menu::Point point) override;
    void rightPressed(menu::Point point) override;
    void leftReleased(menu::Point point) override;
    void doubleClicked(menu::Point point) override;

    // The bar window's events. A new resolution builds the menu again at it (fonts,
    // images, fixed sizes) and scales the bar. A double click on the cover ends mini
    // mode; a long press on it drags the bar, as on the menu.
    void userMoveSize(bool started) override;
    void resolutionChanged() override;
    void coverDoubleClicked() override;
    void coverLeftButton(bool pressed) override;
    // The tray icon's right button: its menu opens.
    void trayMenuRequested() override;

    // Opens the context menu at the pointer and runs the command chosen.
    void openContextMenu();
    // A command of the context or the tray menu; appName is the application item's
    // caption when the menu opened.
    void runCommand(BarCommand command, std::u16string_view appName = {});
    // Shows the cover picture in place of the menu, or the menu again.
    void setMiniMode(bool on);
    // In edit mode a click on a header or an item opens its editor and a right click its
    // edit menu, instead of running their actions, and a press let go on another header (or
    // another row of the same group) moves it there; the bar shows a coloured frame and
    // stays with the shown preset (no tracking tick runs) until edit mode ends.
    void setEditMode(bool on);

    [[nodiscard]] bool ticksHeld() const;
    [[nodiscard]] bool miniMode() const { return state_.miniMode; }
    [[nodiscard]] const presets::ShownPresetController& presets() const { return presets_; }
    [[nodiscard]] const follow::BarPlacement& placement() const { return placement_; }
    // The logic of the settings window and of the preset list, which their windows report to.
    [[nodiscard]] settings_window::SettingsWindowModel& settingsWindow() { return settingsWindow_; }
    [[nodiscard]] preset_list::PresetListModel& presetList() { return presetList_; }
    [[nodiscard]] editing::ItemEditorModel& itemEditor() { return itemEditor_; }
    [[nodiscard]] const EditMode& editMode() const { return editMode_; }

private:
    // ActionHost: the bar's side of an action.
    void showNotice(std::u16string_view text) override;
    void toggleMiniMode() override;
    void exitProgram() override;
    void log(std::u16string_view line) override;

    void shownPresetChanged(const presets::ShownPreset& shown) override;
    // PresetLoading for the preset list: a preset the user chose there holds while the
    // followed window stays in front.
    [[nodiscard]] bool loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                                  std::u16string_view configName) override;

    // SettingsHost: the settings window holds the ticks while it is open.
    [[nodiscard]] std::optional<settings_window::ShownOpacity> shownOpacity() const override;
    void previewOpacity(int alpha) override;
    void restoreOpacity() override;
    void settingsClosed() override;
    void openSettings();
    void openPresetList();
    // Gives the keyboard back to the followed window a moment after a window of ours closed,
    // unless another program took it meanwhile.
    void giveKeyboardBack();
    // After a command chosen from a popup menu ran (ran false when the menu was dismissed).
    void afterMenuCommand(bool ran);

    void click(actions::ClickPlace place, actions::ClickButton button);
    // Edit mode's answers to a click and a right click on an entry.
    // newEntry: the entry was just made for the editor.
    void openEditor(const editing::EntryPlace& place, bool newEntry = false);
    void openEditMenu(editing::EntryPlace place);
    void undoEdit();
    // EditModeHost: the keyboard goes back when the editor closed; the group of an entry
    // just edited opens at once, without the slide.
    void editorClosed() override { giveKeyboardBack(); }
    void showGroup(std::int32_t documentIndex) override;
    // Says what became of an edit made from the bar; a file changed by another program is
    // offered for reloading.
    void reportEdit(const editing::EditReport& report);
    // A right click on a place without an rclick action opens the context menu, so it
    // can be reached on a bar full of items.
    void rightClick(actions::ClickPlace place);
    [[nodiscard]] std::u16string followedAppName() const;
    void updateTrayTip();
    // Gives the bar the name screen readers read: the preset shown and the program followed.
    // (The shown preset is passed in: while a preset is being shown, the state still names the last.)
    void nameBar(std::u16string_view preset);
    void openInAssociatedProgram(const std::u16string& path);
    void createAppPreset(std::u16string_view appName);
    void toggleExclusion(std::u16string_view appName);
    // Puts the application on the blacklist or takes it off, as config.ini then holds it.
    void setExclusion(std::u16string_view appName, bool excluded);
    void trackingTick();
    void presetWatchTick();
    // The hold of a popup menu.
    [[nodiscard]] TickGate::Hold holdForPopup();

    BarPorts ports_;
    actions::Launcher& launcher_;  // opens files in their associated programs
    AppState& state_;
    settings::GlobalSettings& settings_;
    std::u16string programDirectory_;
    bool excludedMark_ = false;  // "排除" keeps its mark while no application is followed
    TickGate gate_;
    TickGate::Hold moveSizeHold_;                              // while the user moves or sizes the bar
    TickGate::Hold settingsHold_;                              // while the settings window is open
    TickGate::Hold editHold_;                                  // while edit mode is on
    platform::WindowId tipWindow_ = platform::WindowId::None;  // the window the tray's tip names

    presets::ShownPresetController presets_;
    ShownPresetActions shownActions_;
    follow::BarPlacement placement_;
    follow::BarDrag drag_;
    follow::ForegroundTracker tracker_;
    actions::MenuClickHandler clicks_;
    settings_window::SettingsWindowModel settingsWindow_;
    preset_list::PresetListModel presetList_;
    EditMode editMode_;
    editing::ItemEditorModel itemEditor_;
    std::optional<platform::Size> sizeBeforeMini_;  // the bar's size (96 DPI) when mini mode began
    std::optional<menu::MenuHit> pressedHere_;      // in edit mode, the part a held press began on
};

}  // namespace tolvane::shell
