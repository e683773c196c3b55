#include "core/actions/action_runner.hpp"

#include <gtest/gtest.h>

#include "action_fixture.hpp"

namespace tolvane::actions {
namespace {

using std::chrono::milliseconds;

struct EffectCase {
    const char* name;
    std::u16string_view action;
    std::string effects;
    ActionOutcome outcome = ActionOutcome::Finished;
};

class ActionEffectTest : public ActionFixture, public testing::WithParamInterface<EffectCase> {};

TEST_P(ActionEffectTest, DoesWhatTheVerbSays) {
    EXPECT_EQ(runner.runAction(GetParam().action), GetParam().outcome);
    EXPECT_EQ(effects(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, ActionEffectTest,
    testing::Values(EffectCase{"exit", u"self||exit", "exit", ActionOutcome::ProgramEnds},
                    EffectCase{"mini", u"self||mini", "mini"}, EffectCase{"self_other", u"self||hide", ""},
                    EffectCase{"keys", u"key||Hi~", "keys 4"},
                    EffectCase{"chinese_keys", u"key||你好{ENTER}", "keys 4"},
                    EffectCase{"malformed_keys_send_nothing", u"key||^(ab", "log"},
                    EffectCase{"run_with_pid", u"run||./Pidlens.exe {pid}", "start C:\\Tolvane\\Pidlens.exe 11 in ''"},
                    EffectCase{"run_keeps_parent_reference", u"run||notepad ../a.txt", "start notepad ../a.txt in ''"},
                    EffectCase{"web", u"web||https://example.org/?q=a b", "open https://example.org/?q=a b"},
                    EffectCase{"web_without_address", u"web", ""}, EffectCase{"web_with_empty_address", u"web||", ""},
                    EffectCase{"run_without_command", u"run", ""}, EffectCase{"key_without_text", u"key||", ""},
                    EffectCase{"top", u"window||top", "topmost"},
                    EffectCase{"opacity", u"window||opacity", "alpha 230"},
                    EffectCase{"window_other", u"window||close", ""}, EffectCase{"unknown_verb", u"open||x", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, EmptyActionActivatesNothingAndDoesNotWait) {
    EXPECT_EQ(runner.runAction(u""), ActionOutcome::Finished);
    EXPECT_TRUE(desktop.activated.empty());
    EXPECT_TRUE(waiter.waits.empty());
}

TEST_F(ActionFixture, NothingWhenTheBarItselfIsTheTarget) {
    tracking.targetWindow = bar.id;
    EXPECT_EQ(runner.runAction(u"run||notepad"), ActionOutcome::Finished);
    EXPECT_TRUE(desktop.activated.empty());
    EXPECT_TRUE(waiter.waits.empty());
    EXPECT_EQ(effects(), "");
}

TEST_F(ActionFixture, ActivatesTheTargetBeforeWaiting) {
    waiter.duringWait = [&] {
        EXPECT_EQ(desktop.activated, std::vector{kNotepad});
        EXPECT_EQ(desktop.broughtToFront, std::vector{kNotepad});
        EXPECT_EQ(effects(), "") << "the action waits for the delay";
    };
    EXPECT_EQ(runner.runAction(u"run||notepad"), ActionOutcome::Finished);
    EXPECT_EQ(waiter.waits, std::vector{milliseconds(200)});
    EXPECT_EQ(effects(), "start notepad in ''");
}

struct RunnerDelayCase {
    const char* name;
    std::u16string_view document;
    std::u16string_view ini;
    milliseconds expected;
};

class ActionDelaySourceTest : public ActionFixture, public testing::WithParamInterface<RunnerDelayCase> {};

TEST_P(ActionDelaySourceTest, WaitsThePresetOrConfiguredDelay) {
    ASSERT_TRUE(shown.load(GetParam().document));
    setIni(GetParam().ini);
    (void)runner.runAction(u"window||top");
    EXPECT_EQ(waiter.waits, std::vector{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ActionDelaySourceTest,
    testing::Values(RunnerDelayCase{"preset_delay", uR"({"delay": 75})", u"执行延迟=500\r\n", milliseconds(75)},
                    RunnerDelayCase{"preset_delay_zero_runs_at_once", uR"({"delay": 0})", u"执行延迟=500\r\n",
                                    milliseconds(0)},
                    RunnerDelayCase{"config_delay", u"{}", u"执行延迟=500\r\n", milliseconds(500)},
                    RunnerDelayCase{"config_default", u"{}", u"", milliseconds(200)},
                    RunnerDelayCase{"config_not_a_number", u"{}", u"执行延迟=abc\r\n", milliseconds(0)},
                    RunnerDelayCase{"long_delay_not_wrapped", uR"({"delay": 300000})", u"", milliseconds(300000)},
                    RunnerDelayCase{"negative_delay", uR"({"delay": -20})", u"", milliseconds(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, ActionServesTheTargetOfAfterTheWait) {
    waiter.duringWait = [&] { tracking.targetWindow = kCalc; };
    (void)runner.runAction(u"run||./Pidlens.exe {pid}");
    EXPECT_EQ(desktop.activated, std::vector{kNotepad});
    EXPECT_EQ(effects(), "start C:\\Tolvane\\Pidlens.exe 22 in ''");
}

TEST_F(ActionFixture, NoTargetYetStillRuns) {
    tracking.targetWindow = platform::WindowId::None;
    (void)runner.runAction(u"run||./Pidlens.exe {pid}");
    EXPECT_EQ(desktop.activated, std::vector{platform::WindowId::None});
    EXPECT_EQ(effects(), "start C:\\Tolvane\\Pidlens.exe 0 in ''");
    (void)runner.runAction(u"window||top");
    EXPECT_TRUE(styler.changes.empty()) << "no window to change";
}

TEST_F(ActionFixture, QuitDuringTheWaitDropsTheAction) {
    waiter.result = WaitResult::Quit;
    EXPECT_EQ(runner.runAction(u"run||notepad"), ActionOutcome::ProgramEnds);
    EXPECT_EQ(effects(), "");
}

TEST_F(ActionFixture, TopTwiceRestoresTheState) {
    (void)runner.runAction(u"window||top");
    EXPECT_TRUE(styler.isTopmost(kNotepad));
    EXPECT_EQ(desktop.broughtToFront, (std::vector{kNotepad, kNotepad}))
        << "brought to the front before it goes on top";
    (void)runner.runAction(u"window||top");
    EXPECT_FALSE(styler.isTopmost(kNotepad));
    EXPECT_EQ(desktop.broughtToFront.size(), 3u) << "only the activation brings it to the front";
    EXPECT_EQ(effects(), "topmost | not topmost");
}

TEST_F(ActionFixture, OpacityStepsFollowTheApplication) {
    for (int i = 0; i < 11; ++i) (void)runner.runAction(u"window||opacity");
    EXPECT_EQ(styler.alpha[kNotepad], 255) << "eleven steps end opaque";
    tracking.targetWindow = kCalc;
    (void)runner.runAction(u"window||opacity");
    EXPECT_EQ(styler.alpha[kCalc], 230);
    tracking.targetWindow = kNotepad;
    (void)runner.runAction(u"window||opacity");
    EXPECT_EQ(styler.alpha[kNotepad], 230) << "coming back starts again";
}

TEST_F(ActionFixture, KeysToAnElevatedTargetShowANoticeInstead) {
    inputPermission.elevated.insert(kNotepadPid);
    (void)runner.runAction(u"key||abc");
    EXPECT_TRUE(keys.batches.empty());
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0],
              u"无法向以管理员身份运行的窗口发送按键\nKeys cannot be sent to a window that runs as administrator");
    (void)runner.runAction(u"run||notepad");
    EXPECT_EQ(launcher.started.size(), 1u) << "other actions still run";
}

TEST_F(ActionFixture, SentKeysAreTheParsedEvents) {
    (void)runner.runAction(u"key||^s");
    ASSERT_EQ(keys.batches.size(), 1u);
    EXPECT_EQ(keys.batches[0], parseKeyNotation(u"^s").events);
    EXPECT_TRUE(host.logLines.empty());
}

// A failed action is never silent: the notice beside the bar names what failed.
TEST_F(ActionFixture, FailuresShowANoticeNamingWhatFailed) {
    keys.succeeds = false;
    launcher.succeeds = false;
    struct Case {
        std::u16string action;
        std::u16string notice;
    };
    for (const Case& c : {
             Case{u"run||calc.exe", u"无法启动 calc.exe"},
             Case{u"run||./tools/x.exe {pid}", u"无法启动 C:\\Tolvane\\tools/x.exe 11"},
             Case{u"web||nowhere:", u"无法打开 nowhere:"},
             Case{u"key||^a", u"按键未能全部发送: ^a"},
         }) {
        host.notices.clear();
        (void)runner.runAction(c.action);
        EXPECT_EQ(host.notices, std::vector<std::u16string>{c.notice}) << text::utf16ToUtf8(c.action);
    }
}

TEST_F(ActionFixture, MalformedKeysAreLoggedWithTheirPlace) {
    (void)runner.runAction(u"key||ab{NOPE}");
    ASSERT_EQ(host.logLines.size(), 1u);
    EXPECT_NE(host.logLines[0].find(u"position 2"), std::u16string::npos);
    EXPECT_TRUE(keys.batches.empty());
}

}  // namespace
}  // namespace tolvane::actions
