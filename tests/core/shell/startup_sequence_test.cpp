#include "core/shell/startup_sequence.hpp"

#include <gtest/gtest.h>

#include "core/platform/bar_identity.hpp"
#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_shell_services.hpp"
#include "fakes/fake_timers.hpp"

namespace tolvane::shell {
namespace {

using platform::ProcessId;
using platform::WindowId;

class StartupSequence : public testing::Test {
protected:
    const std::u16string dir = u"C:\\Apps\\Tolvane";
    const std::u16string ini = dir + u"\\config.ini";
    fakes::CallLog log;
    fakes::FakeFileSystem files;
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeShellServices shell{&files};
    fakes::FakeBarWindow bar{log};
    fakes::FakeTrayIcon tray{log};
    fakes::FakePresetLoading presets{log};
    fakes::FakeTimers timers;
    int ticks = 0;
    settings::GlobalSettings settings{files, dir};
    StartupPorts ports{files, processes, desktop, shell, bar, tray, timers, presets, [this] { ++ticks; }};

    void addBarWindowOf(ProcessId pid) {
        desktop.windows[WindowId{toInteger(pid)}] = {.process = pid,
                                                     .className = std::u16string(platform::kBarWindowClass)};
    }

    void SetUp() override {
        processes.self = ProcessId{500};
        processes.imagePaths[ProcessId{500}] = dir + u"\\Tolvane.exe";
        processes.processes = {{u"Tolvane.exe", ProcessId{500}}};
    }
    AppState lastState;
    StartupOutcome start(settings::TextList args) {
        lastState = makeInitialState(std::move(args));
        return runStartupSequence(lastState, settings, ports);
    }
};

TEST_F(StartupSequence, FirstStartWritesTheFilesAndRunsEveryStepInOrder) {
    EXPECT_EQ(start({}), StartupOutcome::Run);

    EXPECT_EQ(files.files[ini], settings::settingsTemplateBytes());
    EXPECT_EQ(files.files[dir + u"\\config.dat"], settings::settingsTemplateBytes());
    ASSERT_EQ(shell.shortcuts.size(), 2u);
    EXPECT_EQ(shell.shortcuts[0].linkPath, dir + u"\\强制显示托盘");
    EXPECT_EQ(shell.shortcuts[0].targetPath, dir + u"\\Tolvane.exe");
    EXPECT_EQ(shell.shortcuts[0].arguments, u"show");
    EXPECT_EQ(shell.shortcuts[0].description, u"");
    EXPECT_FALSE(shell.shortcuts[0].iconFile || shell.shortcuts[0].workingDirectory || shell.shortcuts[0].hotkey);
    EXPECT_EQ(shell.shortcuts[1].linkPath, dir + u"\\强制关闭软件");
    EXPECT_EQ(shell.shortcuts[1].arguments, u"exit");

    EXPECT_EQ(log, (fakes::CallLog{"show", "addIcon", "attachHandler", "loadPreset"}));
    EXPECT_EQ(presets.loaded, (std::vector<std::u16string>{u"default"}));
    EXPECT_TRUE(lastState.startup.settingsLoaded);
    EXPECT_EQ(lastState.startup.lists.blacklist, (settings::TextList{u"explorer.exe", u"Pilvarune-x64.exe"}));
    EXPECT_EQ(lastState.startup.commandArgs, (settings::TextList{u""}));

    // The tracking tick runs every 50 ms from now on.
    EXPECT_EQ(timers.period(kTrackingTimer), std::chrono::milliseconds(50));
    timers.advance(std::chrono::milliseconds(49));
    EXPECT_EQ(ticks, 0);
    timers.advance(std::chrono::milliseconds(101));
    EXPECT_EQ(ticks, 3);
}

TEST_F(StartupSequence, ExistingShortcutsAreNeverRewritten) {
    files.files[dir + u"\\强制显示托盘.lnk"] = "old";
    (void)start({});
    ASSERT_EQ(shell.shortcuts.size(), 1u);
    EXPECT_EQ(shell.shortcuts[0].arguments, u"exit");
    EXPECT_EQ(files.files[dir + u"\\强制显示托盘.lnk"], "old");
}

TEST_F(StartupSequence, ARunningBarIsEndedButNotAnUnrelatedNamesake) {
    processes.processes = {{u"Tolvane.exe", ProcessId{300}},  // someone else's program, same file name
                           {u"Tolvane.exe", ProcessId{400}},
                           {u"Tolvane.exe", ProcessId{500}}};
    addBarWindowOf(ProcessId{400});
    (void)start({u"show"});
    EXPECT_EQ(processes.terminated, (std::vector<ProcessId>{ProcessId{400}}));
}

TEST_F(StartupSequence, ExitEndsAfterReplacingARunningCopyAndWritingTheFiles) {
    processes.processes.push_back({u"Tolvane.exe", ProcessId{400}});
    addBarWindowOf(ProcessId{400});
    EXPECT_EQ(start({u"exit"}), StartupOutcome::Exit);
    EXPECT_EQ(processes.terminated, (std::vector<ProcessId>{ProcessId{400}}));
    EXPECT_TRUE(files.exists(ini));
    EXPECT_EQ(shell.shortcuts.size(), 2u);
    EXPECT_TRUE(log.empty());  // no bar, no tray icon, no preset
    EXPECT_FALSE(timers.running(kTrackingTimer));
    EXPECT_FALSE(files.exists(dir + u"\\config.dat"));
}

TEST_F(StartupSequence, OnlyTheExactWordExitEnds) {
    EXPECT_EQ(start({u"EXIT"}), StartupOutcome::Run);
    EXPECT_EQ(start({u"exit", u"more"}), StartupOutcome::Exit);
    EXPECT_EQ(start({u"other", u"exit"}), StartupOutcome::Run);
}

TEST_F(StartupSequence, TrayIconFollowsTheSetting) {
    struct Case {
        std::u16string value;  // empty: key absent
        bool shown;
    };
    for (const Case& c : {Case{u"0", false}, Case{u"yes", false}, Case{u"1", true}, Case{u"", true}}) {
        files.files.clear();
        tray.shown = false;
        std::u16string text = u"[配置]\r\n";
        if (!c.value.empty()) text += u"显示托盘=" + c.value + u"\r\n";
        files.files[ini] = text::utf16ToCp936(text);
        (void)start({});
        EXPECT_EQ(tray.shown, c.shown) << text::utf16ToUtf8(c.value);
    }
}

// The taskbar may not be up yet when the program starts: the icon added when it comes opens
// its menu all the same.
TEST_F(StartupSequence, ATrayIconAddedLateHasItsMenu) {
    tray.addSucceeds = false;
    (void)start({});
    EXPECT_FALSE(tray.shown);
    tray.taskbarCreated();
    EXPECT_TRUE(tray.menuReachable());
}

}  // namespace
}  // namespace tolvane::shell
