#pragma once
// The bar's owner on fake ports, for the tests of its parts: a program folder with
// config.ini and a default preset that follows its window, notepad in front with a
// preset of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/shell/bar.hpp"
#include "core/shell/bar_event_relay.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_action_ports.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_item_editor_ports.hpp"
#include "fakes/fake_menu_images.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "fakes/fake_preset_list_ports.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_settings_window_ports.hpp"
#include "fakes/fake_shell_services.hpp"
#include "fakes/fake_timers.hpp"

namespace tolvane::shell {

using platform::ProcessId;
using platform::WindowId;
using std::chrono::milliseconds;

class FakeBarView final : public platform::BarView {
public:
    std::vector<std::u16string> notices;  // the markup of each notice shown
    bool noticeShown = false;
    int closes = 0;
    std::vector<std::u16string> lines;

    void showNotice(std::u16string_view markup) override {
        notices.emplace_back(markup);
        noticeShown = true;
    }
    void hideNotice() override { noticeShown = false; }
    std::vector<std::string> covers;  // the bytes of each cover shown
    bool coverShown = false;
    platform::Size coverSize{32, 32};
    platform::Size showCover(std::string_view bytes) override {
        covers.emplace_back(bytes);
        coverShown = true;
        return coverSize;
    }
    void hideCover() override { coverShown = false; }
    bool editFrame = false;
    void showEditFrame(bool on) override { editFrame = on; }
    std::u16string name;  // the bar's accessible name
    void nameBar(std::u16string_view barName) override { name = barName; }
    void close() override { ++closes; }
    void log(std::u16string_view line) override { lines.emplace_back(line); }
};

class FakeClipboard final : public platform::Clipboard {
public:
    std::u16string text;
    bool setText(std::u16string_view t) override {
        text = t;
        return true;
    }
};

// Records what each menu showed and answers with the command the test chose.
class FakeBarMenus final : public BarMenus {
public:
    std::vector<ContextMenuState> contextMenus;
    std::vector<TrayMenuState> trayMenus;
    std::optional<BarCommand> answer;
    std::u16string answerApp;  // the application the tray's IncludeApp answer names
    std::vector<EditMenuState> editMenus;
    std::optional<EditCommand> editAnswer;

    std::optional<BarCommand> openContextMenu(const ContextMenuState& state) override {
        contextMenus.push_back(state);
        return std::exchange(answer, std::nullopt);
    }
    std::optional<TrayMenuChoice> openTrayMenu(const TrayMenuState& state) override {
        trayMenus.push_back(state);
        const std::optional<BarCommand> command = std::exchange(answer, std::nullopt);
        if (!command) return std::nullopt;
        return TrayMenuChoice{*command, std::exchange(answerApp, {})};
    }
    std::optional<EditCommand> openEditMenu(const EditMenuState& state) override {
        editMenus.push_back(state);
        return std::exchange(editAnswer, std::nullopt);
    }
};

// The bar's owner on fake ports: a program folder with config.ini and a default preset
// that follows its window, notepad in front with a preset of its own.
class BarTest : public testing::Test {
protected:
    const std::u16string dir = u"C:\\Tolvane";
    // The fake's own process id, which the parts the bar is made of read when they are made.
    static constexpr ProcessId kSelf{100};
    static constexpr ProcessId kNotepad{77};

    fakes::CallLog log;
    fakes::FakeFileSystem files;
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeShellServices shellServices{&files};
    fakes::FakeTimers timers;
    fakes::FakeDialogs dialogs;
    fakes::FakeBarWindow window{log};
    FakeBarView view;
    fakes::FakeTrayIcon tray{log};
    FakeClipboard clipboard;
    FakeBarMenus menus;
    fakes::FakeSettingsView settingsView;
    fakes::FakePresetListView presetListView;
    fakes::FakePresetFolders presetFolders;
    fakes::FakeItemEditorView itemEditorView;
    fakes::FakeMenuHost host;
    fakes::FakeTooltip tooltip;
    fakes::FakeMenuImages images;
    fakes::FakeWaiter waiter;
    fakes::FakeLauncher launcher;
    fakes::FakeKeySender keys;
    fakes::FakeWindowStyler styler;
    fakes::FakeInputPermission permission;
    fakes::FakeSoundPlayer sounds;
    settings::GlobalSettings settings{files, dir};
    AppState state = makeInitialState({});

    // The menu reports to the bar, which is made after it, through the program's relay.
    BarEventRelay relay;
    menu::RollupMenu menu{{timers, host, relay, tooltip}};
    Bar bar{
        {files, processes, desktop, shellServices, timers, dialogs, window, view, tray, clipboard, menus, menu, images},
        {settingsView, presetListView, presetFolders, itemEditorView},
        {waiter, launcher, keys, styler, permission, sounds},
        state,
        settings};

    WindowId notepad{0x1000};

    BarTest() {
        relay.connect(bar);
        settingsView.model = &bar.settingsWindow();
        itemEditorView.model = &bar.itemEditor();
        processes.imagePaths[kSelf] = dir + u"\\Tolvane.exe";
        processes.processes = {{u"Tolvane.exe", kSelf}, {u"notepad.exe", kNotepad}};
        processes.creationTimes[kNotepad] = 1077;
        processes.creationTimes[ProcessId{88}] = 1088;
        desktop.windows[notepad] = {kNotepad, u"Untitled", u"", {100, 100, 800, 600}};
        desktop.foreground = notepad;
        window.rect = {1000, 100, 43, 252};
        writePreset(u"default", following(u"默认"));
        writePreset(u"notepad", following(u"文件", u"run||calc.exe"));
        settings.writeTemplateIfMissing();
        files.edit(dir + u"\\config.ini", files.files.at(dir + u"\\config.ini") +
                                              text::utf16ToCp936(u"\r\n[特定应用]\r\nnotepad.exe=notepad\r\n"));
    }

    // A preset that follows its window with one group, whose click runs the action.
    static std::u16string following(const std::u16string& group, const std::u16string& click = u"") {
        return u"{\"followWindow\": true, \"offsetX\": \"x+mw\", \"offsetY\": \"y\", \"window\": {\"w\": 43, "
               u"\"h\": 252}, \"delay\": 0, \"menuTextShow\": true, \"items\": {\"" +
               group + u"\": {\"click\": \"" + click + u"\"}}}";
    }
    void writePreset(const std::u16string& name, const std::u16string& json) {
        files.edit(dir + u"\\preset\\" + name + u"\\config.json", text::utf16ToUtf8(json));
    }
    void start() { ASSERT_EQ(bar.start(), StartupOutcome::Run); }
    void ticks(int count) { timers.advance(milliseconds(50 * count)); }
};

}  // namespace tolvane::shell
