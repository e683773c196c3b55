#include <gtest/gtest.h>

#include <string>

#include "core/actions/action_delay.hpp"
#include "core/actions/action_string.hpp"
#include "core/actions/opacity_cycle.hpp"
#include "core/actions/run_command.hpp"

namespace tolvane::actions {
namespace {

struct PlanCase {
    const char* name;
    std::u16string_view text;
    PlannedAction expected;
};

class PlanActionTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanActionTest, FollowsTheVerbTable) { EXPECT_EQ(planAction(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Verbs, PlanActionTest,
    testing::Values(
        PlanCase{"exit", u"self||exit", {ActionKind::ExitProgram, u""}},
        PlanCase{"mini", u"self||mini", {ActionKind::ToggleMiniMode, u""}}, PlanCase{"self_other", u"self||quit", {}},
        PlanCase{"keys", u"key||^s", {ActionKind::SendKeys, u"^s"}},
        PlanCase{"run", u"run||./Pidlens.exe {pid}", {ActionKind::RunProgram, u"./Pidlens.exe {pid}"}},
        PlanCase{"web", u"web||https://example.org/a?b=c", {ActionKind::OpenWithShell, u"https://example.org/a?b=c"}},
        PlanCase{"top", u"window||top", {ActionKind::ToggleTopmost, u""}},
        PlanCase{"opacity", u"window||opacity", {ActionKind::StepOpacity, u""}},
        PlanCase{"window_other", u"window||max", {}}, PlanCase{"unknown_verb", u"open||notepad", {}},
        PlanCase{"verbs_are_case_sensitive", u"Run||notepad", {}},
        PlanCase{"arguments_are_case_sensitive", u"self||Exit", {}}, PlanCase{"empty_text", u"", {}},
        PlanCase{"verb_alone", u"web", {}}, PlanCase{"verb_with_separator_only", u"web||", {}},
        PlanCase{"empty_second_field", u"run||||notepad", {}}, PlanCase{"empty_verb", u"||exit", {}},
        PlanCase{"third_field_ignored", u"key||abc||def", {ActionKind::SendKeys, u"abc"}},
        PlanCase{"single_bar_belongs_to_the_argument", u"run||cmd /c a|b", {ActionKind::RunProgram, u"cmd /c a|b"}},
        PlanCase{"chinese_text", u"key||你好~", {ActionKind::SendKeys, u"你好~"}},
        PlanCase{"blank_is_not_trimmed_from_the_verb", u"run ||notepad", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitActionText, EmptyRemainderIsNoField) {
    EXPECT_EQ(splitActionText(u"web||"), (ActionFields{u"web", u"", false}));
    EXPECT_EQ(splitActionText(u"web||||"), (ActionFields{u"web", u"", true}));
    EXPECT_EQ(splitActionText(u""), (ActionFields{u"", u"", false}));
}

struct RunCase {
    const char* name;
    std::u16string_view command;
    std::u16string_view directory;
    std::u16string_view expected;
};

class ExpandRunCommandTest : public testing::TestWithParam<RunCase> {};

TEST_P(ExpandRunCommandTest, RewritesPidAndProgramDirectory) {
    EXPECT_EQ(expandRunCommand(GetParam().command, 4242, GetParam().directory), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ExpandRunCommandTest,
    testing::Values(RunCase{"program_and_pid", u"./Pidlens.exe {pid}", u"C:\\Tolvane",
                            u"C:\\Tolvane\\Pidlens.exe 4242"},
                    RunCase{"pid_everywhere_case_sensitive", u"x {pid}-{pid} {PID}", u"C:\\T", u"x 4242-4242 {PID}"},
                    RunCase{"after_blank", u"notepad ./readme.txt", u"C:\\T", u"notepad C:\\T\\readme.txt"},
                    RunCase{"after_tab", u"notepad\t./a.txt", u"C:\\T", u"notepad\tC:\\T\\a.txt"},
                    RunCase{"after_quote", u"notepad \"./my notes.txt\"", u"C:\\T", u"notepad \"C:\\T\\my notes.txt\""},
                    RunCase{"parent_reference_stays", u"notepad ../a.txt", u"C:\\T", u"notepad ../a.txt"},
                    RunCase{"address_stays", u"explorer http://host/./a", u"C:\\T", u"explorer http://host/./a"},
                    RunCase{"inside_a_word_stays", u"a./b", u"C:\\T", u"a./b"},
                    RunCase{"blank_directory_quoted", u"./Pidlens.exe {pid}", u"C:\\Program Files\\Tolvane",
                            u"\"C:\\Program Files\\Tolvane\\Pidlens.exe\" 4242"},
                    RunCase{"blank_directory_in_an_argument_quoted", u"notepad ./a.txt", u"C:\\My Tools",
                            u"notepad \"C:\\My Tools\\a.txt\""},
                    RunCase{"already_quoted_not_quoted_again", u"\"./Pidlens.exe\" {pid}", u"C:\\Program Files\\T",
                            u"\"C:\\Program Files\\T\\Pidlens.exe\" 4242"},
                    RunCase{"inside_a_quoted_argument_not_quoted_again", u"cmd /c \"type ./a.txt\"", u"C:\\My T",
                            u"cmd /c \"type C:\\My T\\a.txt\""},
                    RunCase{"directory_with_trailing_backslash", u"./x.exe", u"C:\\", u"C:\\x.exe"},
                    RunCase{"every_path_start", u"./a.exe ./b.txt", u"D:\\t", u"D:\\t\\a.exe D:\\t\\b.txt"},
                    RunCase{"lone_dot_slash", u"./", u"C:\\A B", u"\"C:\\A B\\\\\""},
                    RunCase{"pid_before_directory", u"./{pid}.log", u"C:\\T", u"C:\\T\\4242.log"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExpandRunCommand, PidZeroWithoutTarget) { EXPECT_EQ(expandRunCommand(u"p {pid}", 0, u"C:\\T"), u"p 0"); }

struct DelayCase {
    const char* name;
    std::optional<std::int64_t> preset;
    std::u16string_view config;
    std::int64_t expectedMs;
};

class ActionDelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(ActionDelayTest, ChoosesAndClamps) {
    EXPECT_EQ(actionDelay(GetParam().preset, GetParam().config).count(), GetParam().expectedMs);
}

INSTANTIATE_TEST_SUITE_P(Sources, ActionDelayTest,
                         testing::Values(DelayCase{"preset_wins", 50, u"300", 50},
                                         DelayCase{"preset_zero_wins", 0, u"300", 0},
                                         DelayCase{"config_when_preset_has_none", std::nullopt, u"300", 300},
                                         DelayCase{"config_default", std::nullopt, kDefaultActionDelay, 200},
                                         DelayCase{"config_leading_number", std::nullopt, u" 150ms", 150},
                                         DelayCase{"config_not_a_number", std::nullopt, u"soon", 0},
                                         DelayCase{"negative_preset_is_zero", -5, u"300", 0},
                                         DelayCase{"negative_config_is_zero", std::nullopt, u"-100", 0},
                                         DelayCase{"beyond_214_seconds_does_not_wrap", 300000, u"", 300000},
                                         DelayCase{"config_beyond_32_bits", std::nullopt, u"5000000000", 5000000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpacityCycle, StepsDownToOpaqueAndAgainPerApplication) {
    OpacityCycle cycle;
    std::vector<int> alphas;
    for (int i = 0; i < 12; ++i) alphas.push_back(cycle.next(u"notepad.exe"));
    EXPECT_EQ(alphas, (std::vector<int>{230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 255, 230}));

    EXPECT_EQ(cycle.next(u"calc.exe"), 230);
    EXPECT_EQ(cycle.next(u"calc.exe"), 205);
    EXPECT_EQ(cycle.next(u"notepad.exe"), 230) << "coming back starts the application again";
    EXPECT_EQ(cycle.next(u"Notepad.exe"), 230) << "names compare with their letter case";
}

}  // namespace
}  // namespace tolvane::actions
