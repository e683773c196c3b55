#include "core/shell/bar.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "bar_fixture.hpp"
#include "core/presets/preset_text.hpp"

namespace tolvane::shell {
namespace {

TEST_F(BarTest, StartShowsTheDefaultPresetAndTheTickSwitchesToTheApplicationsOwn) {
    start();
    EXPECT_EQ(state.shown.activePreset, u"default");
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"notepad");
    EXPECT_EQ(menu.groupText(0), u"文件");
    EXPECT_EQ(window.rect, (platform::Rect{900, 100, 43, 252}));  // beside notepad, by the preset's offsets
}

TEST_F(BarTest, EachHoldStopsTheTickUntilItEnds) {
    struct Hold {
        const char* what;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Hold holds[] = {
        {"a dialog of ours is open", [this] { dialogs.otherDialogOpen = true; },
         [this] { dialogs.otherDialogOpen = false; }},
        {"the user moves or sizes the bar", [this] { bar.userMoveSize(true); }, [this] { bar.userMoveSize(false); }},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.what);
        state = makeInitialState({});
        start();
        hold.begin();
        ticks(5);
        EXPECT_EQ(state.shown.activePreset, u"default");
        EXPECT_TRUE(bar.ticksHeld());
        hold.end();
        ticks(1);
        EXPECT_EQ(state.shown.activePreset, u"notepad");  // the switch that fell due
        writePreset(u"notepad", following(u"文件"));
        (void)bar.start();
    }
}

TEST_F(BarTest, NoTickWhileAClickIsHandled) {
    start();
    ticks(1);
    desktop.windows[WindowId{0x2000}] = {ProcessId{88}, u"", u"", {0, 0, 300, 300}};
    processes.processes.push_back({u"other.exe", ProcessId{88}});
    int ticksDuringClick = 0;
    waiter.duringWait = [&] {
        desktop.foreground = WindowId{0x2000};  // another program comes in front meanwhile
        const std::u16string before = state.shown.activePreset;
        ticks(10);
        if (state.shown.activePreset != before) ++ticksDuringClick;
    };
    bar.groupClicked({0, 0});
    EXPECT_EQ(ticksDuringClick, 0);
    EXPECT_EQ(launcher.started.size(), 1u);
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"default");  // taken up once the click is done
}

// The window kit catches what a handler throws and goes on: the hold the click took must
// not outlive it, or the bar would stay on one preset for good.
TEST_F(BarTest, AClickThatThrowsLeavesTheTickRunning) {
    start();
    ticks(1);
    desktop.windows[WindowId{0x2000}] = {ProcessId{88}, u"", u"", {0, 0, 300, 300}};
    processes.processes.push_back({u"other.exe", ProcessId{88}});
    waiter.duringWait = [] { throw std::runtime_error("the action failed"); };
    EXPECT_THROW(bar.groupClicked({0, 0}), std::runtime_error);
    desktop.foreground = WindowId{0x2000};
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"default");
}

TEST_F(BarTest, PresetWatchSkipsWhileTicksAreHeldAndTakesUpAnEditAfter) {
    start();
    ticks(1);
    writePreset(u"notepad", following(u"编辑"));
    dialogs.otherDialogOpen = true;
    timers.advance(milliseconds(2000));
    EXPECT_EQ(menu.groupText(0), u"文件");
    dialogs.otherDialogOpen = false;
    timers.advance(milliseconds(1000));
    EXPECT_EQ(menu.groupText(0), u"编辑");
}

TEST_F(BarTest, HotReloadAppliesTheStoredPositionLikeAnyLoad) {
    writePreset(u"default", u"{\"followWindow\": false, \"window\": {\"w\": 50, \"h\": 300, \"x\": 40, \"y\": 60}}");
    desktop.foreground = WindowId::None;
    start();
    EXPECT_EQ(window.rect, (platform::Rect{40, 60, 50, 300}));
    writePreset(u"default", u"{\"followWindow\": false, \"window\": {\"w\": 60, \"h\": 320, \"x\": 80, \"y\": 90}}");
    timers.advance(milliseconds(1500));
    EXPECT_EQ(window.rect, (platform::Rect{80, 90, 60, 320}));
}

TEST_F(BarTest, NoticeIsHiddenAfterFourSeconds) {
    // Keys for a program that runs with more rights than the bar would be dropped: a notice says so.
    writePreset(u"notepad", following(u"文件", u"key||^s"));
    permission.elevated.insert(kNotepad);
    start();
    ticks(1);
    bar.groupClicked({0, 0});
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_TRUE(view.noticeShown);
    timers.advance(milliseconds(3900));
    EXPECT_TRUE(view.noticeShown);
    timers.advance(milliseconds(100));
    EXPECT_FALSE(view.noticeShown);
}

TEST_F(BarTest, AfterAnActionTheBarIsRaisedAboveTheFollowedWindow) {
    writePreset(u"notepad", following(u"文件", u"window||top"));
    start();
    ticks(1);
    const int before = window.raises;
    bar.groupClicked({0, 0});
    EXPECT_TRUE(styler.isTopmost(notepad));
    EXPECT_EQ(window.raises, before + 1);
    EXPECT_TRUE(window.topmost);
}

TEST_F(BarTest, CommandsOfBothMenus) {
    start();
    ticks(1);
    bar.runCommand(BarCommand::PinToWindow);
    EXPECT_TRUE(bar.placement().pinned(notepad));
    bar.runCommand(BarCommand::PinToWindow);
    EXPECT_FALSE(bar.placement().pinned(notepad));

    files.edit(dir + u"\\config.ini", text::utf16ToCp936(u"[配置]\r\n黑名单应用=notepad.exe\r\n"));
    bar.runCommand(BarCommand::ReloadSettings);
    EXPECT_EQ(state.startup.lists.blacklist, (settings::TextList{u"notepad.exe"}));

    bar.runCommand(BarCommand::Dismiss);
    EXPECT_EQ(view.closes, 0);
    bar.runCommand(BarCommand::Exit);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(BarTest, StopWritesAWaitingSaveAndRemovesTheTrayIcon) {
    start();
    ticks(1);
    bar.userMoveSize(true);
    window.rect.width = 80;
    bar.userMoveSize(false);
    EXPECT_TRUE(bar.presets().savePending());
    bar.stop();
    EXPECT_FALSE(bar.presets().savePending());
    EXPECT_NE(files.files.at(dir + u"\\preset\\notepad\\config.json").find("80"), std::string::npos);
    EXPECT_EQ(log.back(), "removeIcon");
    EXPECT_FALSE(timers.running(kTrackingTimer));
}

// A long group fills the bar: a held press on an item drags it, and its release runs nothing.
TEST_F(BarTest, HeldPressOnAnItemDragsTheBarAndItsActionDoesNotRun) {
    writePreset(u"notepad",
                u"{\"followWindow\": true, \"offsetX\": \"x+mw\", \"offsetY\": \"y\", \"window\": "
                u"{\"w\": 43, \"h\": 252}, \"items\": {\"文件\": {\"selected\": true, \"items\": "
                u"{\"计算器\": {\"click\": \"run||calc.exe\"}}}}}");
    start();
    ticks(1);
    menu.setSize({35, 244});
    const menu::Point item{10, 30};  // below the 20-pixel header
    auto press = [&] {
        desktop.cursor = {window.rect.left + 14, window.rect.top + 34};
        desktop.leftButton = true;
        menu.leftPress(item);
    };
    auto release = [&] {
        desktop.leftButton = false;
        menu.leftRelease(item);
    };

    press();
    release();
    ASSERT_EQ(launcher.started.size(), 1u);  // a plain click

    const platform::Rect before = window.rect;
    press();
    timers.advance(follow::BarDrag::kDragDelay);
    desktop.cursor.x -= 200;
    desktop.cursor.y += 30;
    ticks(1);
    EXPECT_EQ(window.rect, (platform::Rect{before.left - 200, before.top + 30, before.width, before.height}));
    release();
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_TRUE(bar.placement().pinned(notepad));
}

// The context menu can always be reached: on empty space, and on a header without an
// rclick action; a header with one runs it.
TEST_F(BarTest, RightClickOpensTheContextMenuUnlessThePlaceHasAnRclickAction) {
    writePreset(u"notepad",
                u"{\"followWindow\": true, \"window\": {\"w\": 43, \"h\": 252}, \"delay\": 0, "
                u"\"items\": {\"文件\": {}, \"运行\": {\"rclick\": \"run||calc.exe\"}}}");
    start();
    ticks(1);
    menu.setSize({35, 244});
    auto rightClick = [&](menu::Point at) {
        menu.rightPress(at);
        menu.rightRelease(at);
    };
    auto middleOf = [&](int group) {
        const menu::Rect box = menu.layout().headers.at(group).rect;
        return menu::Point{box.left + box.width / 2, box.top + box.height / 2};
    };
    const menu::Point firstHeader = middleOf(0);
    const menu::Point lastHeader = middleOf(1);
    const menu::Point emptySpace{firstHeader.x, 200};  // below both headers: neither group has items

    rightClick(emptySpace);
    rightClick(firstHeader);
    EXPECT_EQ(menus.contextMenus.size(), 2u);
    EXPECT_TRUE(launcher.started.empty());
    rightClick(lastHeader);
    EXPECT_EQ(menus.contextMenus.size(), 2u);
    EXPECT_EQ(launcher.started.size(), 1u);
}

TEST_F(BarTest, TheContextMenuShowsTheFollowedApplicationItsPinAndItsExclusion) {
    start();
    ticks(1);
    bar.runCommand(BarCommand::PinToWindow);
    bar.openContextMenu();
    EXPECT_EQ(menus.contextMenus.back(), (ContextMenuState{u"notepad.exe", true, false}));

    menus.answer = BarCommand::ExcludeApp;
    bar.openContextMenu();
    EXPECT_NE(text::cp936ToUtf16(files.files.at(dir + u"\\config.ini")).find(u"||notepad.exe\r\n"),
              std::u16string::npos);
    EXPECT_EQ(state.startup.lists.blacklist.back(), u"notepad.exe");
    window.shown = true;
    ticks(1);
    EXPECT_FALSE(window.shown);  // an excluded application has no bar

    // With no application followed the item is disabled and "排除" keeps its last mark.
    state.tracking.targetWindow = WindowId::None;
    bar.openContextMenu();
    EXPECT_EQ(menus.contextMenus.back(), (ContextMenuState{u"", false, true}));
}

TEST_F(BarTest, CopyEditAndReloadCommands) {
    start();
    ticks(1);
    bar.runCommand(BarCommand::CopyAppName, u"notepad.exe");
    EXPECT_EQ(clipboard.text, u"notepad.exe");

    bar.runCommand(BarCommand::EditPreset);
    bar.runCommand(BarCommand::EditSettings);
    EXPECT_EQ(launcher.opened,
              (std::vector<std::u16string>{dir + u"\\preset\\notepad\\config.json", dir + u"\\config.ini"}));
    EXPECT_TRUE(view.notices.empty());
    // No program for the file's type: Notepad edits it.
    launcher.shellOpens = false;
    bar.runCommand(BarCommand::EditSettings);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].commandLine, u"notepad.exe \"" + dir + u"\\config.ini\"");
    EXPECT_TRUE(view.notices.empty());
    launcher.succeeds = false;
    bar.runCommand(BarCommand::EditSettings);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_NE(view.notices[0].find(u"config.ini"), std::u16string::npos);

    // "重载配置" shows the edited document at once, groups included.
    writePreset(u"notepad", following(u"编辑"));
    bar.runCommand(BarCommand::ReloadPreset);
    EXPECT_EQ(menu.groupText(0), u"编辑");
}

// "是" on the reload question, with the file still broken, says why as any failed load
// does, also when the same broken file was reported before.
TEST_F(BarTest, YesToTheReloadQuestionOnABrokenFileShowsTheParseMessage) {
    start();
    ticks(1);
    ASSERT_EQ(state.shown.activePreset, u"notepad");
    writePreset(u"notepad", u"{\"items\": {\"文件\": {},,}}");
    timers.advance(milliseconds(2 * Bar::kPresetWatchPeriod));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::u16string parseMessage = dialogs.messages[0].text;
    EXPECT_NE(parseMessage.find(u"第1行,第21列"), std::u16string::npos) << text::utf16ToUtf8(parseMessage);

    bar.runCommand(BarCommand::ToggleEditMode);
    dialogs.yesAnswer = true;
    menus.editAnswer = EditCommand::NewItem;
    bar.groupRightClicked({0, 0});
    ASSERT_EQ(dialogs.questions.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, parseMessage);
    EXPECT_EQ(menu.groupText(0), u"文件");  // the document read before stays
}

// A default preset broken at start-up leaves no preset shown: "重载配置" and "编辑" act
// on it all the same, and a command with no document at all says so.
TEST_F(BarTest, ReloadAndEditReachTheDocumentTheBarTriedToShow) {
    desktop.foreground = WindowId::None;
    bar.runCommand(BarCommand::ReloadPreset);
    bar.runCommand(BarCommand::EditPreset);
    EXPECT_EQ(view.notices, (std::vector<std::u16string>{kNoPresetShown, kNoPresetShown}));
    EXPECT_TRUE(launcher.opened.empty());

    writePreset(u"default", u"{\"items\": ");
    start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ASSERT_TRUE(state.shown.activePreset.empty());

    bar.runCommand(BarCommand::EditPreset);
    EXPECT_EQ(launcher.opened, (std::vector<std::u16string>{dir + u"\\preset\\default\\config.json"}));
    bar.runCommand(BarCommand::ReloadPreset);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, dialogs.messages[0].text);

    writePreset(u"default", following(u"默认"));
    bar.runCommand(BarCommand::ReloadPreset);
    EXPECT_EQ(state.shown.activePreset, u"default");
    EXPECT_EQ(menu.groupText(0), u"默认");
    EXPECT_EQ(view.notices.size(), 2u);
}

TEST_F(BarTest, NewPresetCopiesTheDefaultForTheFollowedApplicationAndShowsIt) {
    files.edit(dir + u"\\preset\\default\\icons\\a.png", "png");
    processes.processes.push_back({u"mspaint.exe", ProcessId{88}});
    desktop.windows[WindowId{0x2000}] = {ProcessId{88}, u"", u"", {0, 0, 300, 300}};
    desktop.foreground = WindowId{0x2000};
    start();
    ticks(1);

    menus.answer = BarCommand::NewPreset;
    bar.openContextMenu();
    EXPECT_EQ(files.files.at(dir + u"\\preset\\mspaint\\config.json"),
              files.files.at(dir + u"\\preset\\default\\config.json"));
    EXPECT_EQ(files.files.at(dir + u"\\preset\\mspaint\\icons\\a.png"), "png");
    EXPECT_EQ(settings.read(u"特定应用", u"mspaint.exe"), u"mspaint");
    EXPECT_EQ(state.shown.activePreset, u"mspaint");
    ticks(2);
    EXPECT_EQ(state.shown.activePreset, u"mspaint");  // the tick keeps it: the application is mapped now

    // Made again, the preset the user changed meanwhile is left as it is.
    writePreset(u"mspaint", following(u"画笔"));
    bar.runCommand(BarCommand::NewPreset, u"mspaint.exe");
    EXPECT_NE(files.files.at(dir + u"\\preset\\mspaint\\config.json").find("画笔"), std::string::npos);
    EXPECT_EQ(menu.groupText(0), u"画笔");

    // A name that is no plain folder name makes nothing.
    const std::size_t before = files.files.size();
    bar.runCommand(BarCommand::NewPreset, u"..\\x.exe");
    EXPECT_EQ(files.files.size(), before);
    EXPECT_EQ(state.shown.activePreset, u"mspaint");
}

TEST_F(BarTest, MiniModeShowsTheCoverBesideTheTargetAndGivesTheBarItsSizeBack) {
    files.edit(dir + u"\\mini.png", "cover bytes");
    start();
    ticks(1);
    const platform::Rect shown = window.rect;

    bar.doubleClicked({5, 5});
    EXPECT_TRUE(bar.miniMode());
    ASSERT_EQ(view.covers.size(), 1u);
    EXPECT_EQ(view.covers[0], "cover bytes");                    // "./mini.png" of config.ini, in the program directory
    EXPECT_EQ(window.rect, (platform::Rect{900, 100, 32, 32}));  // beside notepad by the preset's offsets
    EXPECT_EQ(window.limits, (platform::SizeLimits{32, 32, 32, 32}));
    ticks(5);
    EXPECT_EQ(window.rect, (platform::Rect{900, 100, 32, 32}));

    bar.coverDoubleClicked();
    EXPECT_FALSE(bar.miniMode());
    EXPECT_FALSE(view.coverShown);
    EXPECT_EQ(window.rect, shown);

    // The tray's item shows the mode and switches it both ways.
    bar.trayMenuRequested();
    const std::vector<std::u16string> excluded{u"explorer.exe", u"Pilvarune-x64.exe"};
    EXPECT_EQ(menus.trayMenus.back(), (TrayMenuState{u"notepad.exe", false, excluded}));
    menus.answer = BarCommand::ToggleMiniMode;
    bar.trayMenuRequested();
    EXPECT_TRUE(view.coverShown);
    bar.trayMenuRequested();
    EXPECT_EQ(menus.trayMenus.back(), (TrayMenuState{u"notepad.exe", true, excluded}));
}

// A preset without a stored size: leaving mini mode gives the bar back the size it had
// before, not the cover's.
TEST_F(BarTest, LeavingMiniModeGivesBackTheSizeOfAPresetWithoutAStoredOne) {
    writePreset(u"notepad",
                u"{\"followWindow\": true, \"offsetX\": \"x+mw\", \"offsetY\": \"y\", "
                u"\"menuTextShow\": true, \"items\": {\"文件\": {}}}");
    start();
    ticks(1);
    const platform::Rect before = window.rect;
    ASSERT_NE(before.width, view.coverSize.width);

    bar.doubleClicked({5, 5});
    EXPECT_EQ(window.rect.width, view.coverSize.width);
    bar.coverDoubleClicked();
    EXPECT_EQ(window.rect, before);
    ticks(3);
    EXPECT_EQ(window.rect, before);
}

TEST_F(BarTest, TheTrayTipNamesTheFollowedApplication) {
    desktop.foreground = WindowId::None;
    start();
    EXPECT_EQ(tray.tip, u"Tolvane");
    desktop.foreground = notepad;
    ticks(1);
    EXPECT_EQ(tray.tip, u"Tolvane - notepad.exe");
}

// The settings window edits the shown document's opacity with the ticks held until it
// closes; a save goes into the file of the document shown when it opened.
TEST_F(BarTest, TheSettingsWindowHoldsTheTicksAndStoresOpacityIntoTheShownDocument) {
    start();
    ticks(1);
    bar.runCommand(BarCommand::OpenSettings);
    ASSERT_EQ(settingsView.shows.size(), 1u);
    EXPECT_EQ(settingsView.shows[0].opacity, 255);  // the preset has no opacity: the bar is opaque
    EXPECT_TRUE(bar.ticksHeld());

    bar.settingsWindow().opacityTextChanged(u"120");
    EXPECT_EQ(window.opacity, 120);
    bar.settingsWindow().saveClicked();
    EXPECT_FALSE(bar.ticksHeld());
    json::JsonDocument saved;
    ASSERT_EQ(
        presets::parsePresetText(saved, presets::presetTextOf(files.files.at(dir + u"\\preset\\notepad\\config.json")))
            .code,
        json::JsonParseError::success);
    EXPECT_EQ(saved.getIntW(u"opacity"), 120);

    // Closed without saving, the bar shows its stored opacity again.
    bar.runCommand(BarCommand::OpenSettings);
    bar.settingsWindow().opacityTextChanged(u"30");
    EXPECT_EQ(window.opacity, 30);
    bar.settingsWindow().closing();
    EXPECT_EQ(window.opacity, 120);
    EXPECT_FALSE(bar.ticksHeld());
}

TEST_F(BarTest, ThePresetListIsModalAndARowItActivatesIsShown) {
    presetFolders.names = {u"notepad", u"default"};
    start();
    ticks(1);
    bool heldWhileOpen = false;
    presetListView.whileOpen = [&] {
        heldWhileOpen = bar.ticksHeld();
        bar.presetList().rowActivated(0);  // "default", sorted first
    };
    bar.runCommand(BarCommand::SwitchPreset);
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_EQ(presetListView.rowNames(), (std::vector<std::u16string>{u"default", u"notepad"}));
    EXPECT_EQ(state.shown.activePreset, u"default");
    EXPECT_FALSE(bar.ticksHeld());
}

// With notepad followed, "default" chosen in the list stays while notepad's window stays in
// front, instead of the application map taking notepad's own back at the next tick.
TEST_F(BarTest, APresetChosenInTheListHoldsWhileTheFollowedWindowStaysInFront) {
    presetFolders.names = {u"notepad", u"default"};
    start();
    ticks(1);
    ASSERT_EQ(state.shown.activePreset, u"notepad");
    presetListView.whileOpen = [&] { bar.presetList().rowActivated(0); };
    bar.runCommand(BarCommand::SwitchPreset);
    ticks(200);
    EXPECT_EQ(state.shown.activePreset, u"default");

    const WindowId secondNotepad{0x1001};
    desktop.windows[secondNotepad] = {kNotepad, u"Other", u"", {200, 200, 600, 400}};
    desktop.foreground = secondNotepad;
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"notepad");
}

// A painting program (a renamed notepad: same window class and title, no mapping) and notepad run;
// notepad is closed while the bar follows it. The painting program gets default, and a click on
// the bar no longer runs notepad's action in it.
TEST_F(BarTest, AClosedProgramsPresetIsNotLeftToTheProgramThatComesNext) {
    const ProcessId kKrita{88};
    const WindowId krita{0x2000};
    processes.processes.push_back({u"krita.exe", kKrita});
    desktop.windows[notepad].title = u"Untitled - Notepad";
    desktop.windows[krita] = {kKrita, u"Untitled - Notepad", u"", {150, 120, 700, 500}};
    start();
    for (const WindowId each : {krita, notepad, krita, notepad}) {
        desktop.foreground = each;
        ticks(2);
        EXPECT_EQ(state.shown.activePreset, each == notepad ? u"notepad" : u"default");
    }

    desktop.windows.erase(notepad);
    std::erase_if(processes.processes, [&](const auto& process) { return process.id == kNotepad; });
    desktop.foreground = WindowId::None;
    ticks(2);
    desktop.foreground = krita;
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"default");
    EXPECT_EQ(menu.groupText(0), u"默认");
    EXPECT_EQ(window.rect, (platform::Rect{850, 120, 43, 252}));  // beside krita, by default's offsets
    EXPECT_TRUE(window.shown);

    // Activated again, and seconds later.
    desktop.foreground = WindowId::None;
    ticks(1);
    desktop.foreground = krita;
    ticks(100);
    EXPECT_EQ(state.shown.activePreset, u"default");
    bar.groupClicked({0, 0});
    EXPECT_TRUE(launcher.started.empty());  // notepad's "run||calc.exe" is not run
}

// "配置" → "重载" after notepad's mapping was taken out of config.ini gives notepad default at the
// next tick, not when another program comes to the front.
TEST_F(BarTest, ReloadingTheSettingsWithoutAMappingShowsDefault) {
    start();
    ticks(1);
    ASSERT_EQ(state.shown.activePreset, u"notepad");
    const std::string ini = files.files.at(dir + u"\\config.ini");
    const std::string mapping = text::utf16ToCp936(u"notepad.exe=notepad\r\n");
    ASSERT_NE(ini.find(mapping), std::string::npos);
    files.edit(dir + u"\\config.ini",
               ini.substr(0, ini.find(mapping)) + ini.substr(ini.find(mapping) + mapping.size()));
    bar.runCommand(BarCommand::ReloadSettings);
    ticks(1);
    EXPECT_EQ(state.shown.activePreset, u"default");
    EXPECT_EQ(menu.groupText(0), u"默认");
    ticks(100);
    EXPECT_EQ(state.shown.activePreset, u"default");
    bar.groupClicked({0, 0});
    EXPECT_TRUE(launcher.started.empty());
}

// Screen readers name the bar by the preset it shows and the program it follows.
TEST_F(BarTest, TheBarIsNamedByItsPresetAndItsProgram) {
    presetFolders.names = {u"notepad", u"default"};
    start();
    ticks(1);
    EXPECT_EQ(view.name, u"Tolvane \u2014 notepad \u2014 notepad.exe");
    presetListView.whileOpen = [&] { bar.presetList().rowActivated(0); };  // "default", sorted first
    bar.runCommand(BarCommand::SwitchPreset);
    EXPECT_EQ(view.name, u"Tolvane \u2014 default \u2014 notepad.exe");
}

// The system activates the bar when a window it owns closes; the followed window gets the
// keyboard back a moment later, unless the user went to another program meanwhile.
TEST_F(BarTest, TheFollowedWindowGetsTheKeyboardBackAfterAWindowOfOursCloses) {
    desktop.windows[window.id] = {kSelf, u"", u"", window.rect};
    const WindowId other{0x3000};
    desktop.windows[other] = {ProcessId{88}, u"", u"", {0, 0, 300, 300}};
    start();
    ticks(1);
    struct Case {
        const char* what;
        WindowId frontAfterClosing;
        WindowId expected;
    };
    const Case cases[] = {
        {"the bar in front", window.id, notepad},
        {"another program in front", other, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presetListView.whileOpen = [&] { desktop.foreground = c.frontAfterClosing; };
        bar.runCommand(BarCommand::SwitchPreset);
        timers.advance(Bar::kKeyboardBackDelay);
        EXPECT_EQ(desktop.foreground, c.expected);

        bar.runCommand(BarCommand::OpenSettings);
        desktop.foreground = c.frontAfterClosing;
        bar.settingsWindow().closing();
        timers.advance(Bar::kKeyboardBackDelay);
        EXPECT_EQ(desktop.foreground, c.expected);

        // A dialog opened by a command of the bar's menu (the font dialog): the system gives the
        // bar the keyboard when it closes, whatever the menu handed back as it closed.
        dialogs.whileOpen = [&] { desktop.foreground = c.frontAfterClosing; };
        menus.answer = BarCommand::ChangeMenuFont;
        bar.openContextMenu();
        timers.advance(Bar::kKeyboardBackDelay);
        EXPECT_EQ(desktop.foreground, c.expected);
        dialogs.whileOpen = nullptr;
        desktop.foreground = notepad;
    }

    // A menu opened meanwhile keeps the keyboard, or it could no longer be walked; it gives
    // the keyboard back itself when it closes.
    bar.runCommand(BarCommand::OpenSettings);
    desktop.foreground = window.id;
    bar.settingsWindow().closing();
    bar.rightPressed({});
    timers.advance(Bar::kKeyboardBackDelay);
    EXPECT_EQ(desktop.foreground, window.id);
}

// A pin holds the bar's place for the window; its size stays the menu's, or the cover's
// in mini mode, whatever size the bar had when it was pinned.
TEST_F(BarTest, APinHoldsThePlaceAndMiniModeItsOwnSize) {
    start();
    ticks(1);
    const platform::Rect beside = window.rect;
    auto dragBy = [&](int dx, int dy) {
        desktop.cursor = {window.rect.left + 10, window.rect.top + 10};
        desktop.leftButton = true;
        bar.leftPressed({10, 10});
        timers.advance(follow::BarDrag::kDragDelay);
        desktop.cursor.x += dx;
        desktop.cursor.y += dy;
        ticks(1);
        desktop.leftButton = false;
        bar.leftReleased({10, 10});
        ticks(2);
    };
    dragBy(-200, 30);
    const platform::Rect pinned{beside.left - 200, beside.top + 30, beside.width, beside.height};
    EXPECT_EQ(window.rect, pinned);

    bar.doubleClicked({5, 5});
    ASSERT_TRUE(bar.miniMode());
    ticks(2);
    EXPECT_EQ(window.rect, (platform::Rect{pinned.left, pinned.top, 32, 32}));
    bar.coverDoubleClicked();
    ticks(2);
    EXPECT_EQ(window.rect, pinned);

    // Pinned in mini mode, the menu comes back at its own size on the cover's place.
    bar.runCommand(BarCommand::PinToWindow);  // unpinned: beside notepad again
    bar.doubleClicked({5, 5});
    desktop.cursor = {window.rect.left + 10, window.rect.top + 10};
    desktop.leftButton = true;
    bar.coverLeftButton(true);
    timers.advance(follow::BarDrag::kDragDelay);
    desktop.cursor.y += 40;
    ticks(1);
    desktop.leftButton = false;
    bar.coverLeftButton(false);
    ticks(2);
    EXPECT_EQ(window.rect, (platform::Rect{beside.left, beside.top + 40, 32, 32}));
    bar.coverDoubleClicked();
    ticks(2);
    EXPECT_EQ(window.rect, (platform::Rect{beside.left, beside.top + 40, beside.width, beside.height}));
}

}  // namespace
}  // namespace tolvane::shell
