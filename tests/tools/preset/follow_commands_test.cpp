#include "tools/preset/follow_commands.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tolvane::preset {
namespace {

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct CommandCase {
    const char* name;
    Command command;
    std::vector<std::string> args;
    int exitCode;
    const char* out;
    const char* err = "";  // besides a usage message
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class FollowCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(FollowCommand, PrintsItsLinesAndExitCode) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(GetParam().command(GetParam().args, out, err), GetParam().exitCode);
    EXPECT_EQ(out.str(), GetParam().out);
    if (GetParam().exitCode == 2) {
        EXPECT_NE(err.str().find("usage: tolvane-preset"), std::string::npos);
    } else {
        EXPECT_EQ(err.str(), GetParam().err);
    }
}

INSTANTIATE_TEST_SUITE_P(Eval, FollowCommand,
                         testing::Values(CommandCase{"Sum", runEval, {"1936+-8-43"}, 0, "1885\n"},
                                         CommandCase{"LeadingMinus", runEval, {"-2^2"}, 0, "4\n"},
                                         CommandCase{"Degrees", runEval, {"sin(30)"}, 0, "0.499999999987\n"},
                                         CommandCase{"Failure", runEval, {"5/0"}, 1, "\n"},
                                         CommandCase{"Empty", runEval, {""}, 1, "\n"},
                                         CommandCase{"NoArgument", runEval, {}, 2, ""},
                                         CommandCase{"TwoArguments", runEval, {"1", "2"}, 2, ""}));

INSTANTIATE_TEST_SUITE_P(
    Offset, FollowCommand,
    testing::Values(
        CommandCase{"RightOfMaximised", runOffset, {"x", "x+mw", "-8", "1936", "120"}, 0, "-8+1936\n1928\n1928\n"},
        CommandCase{"LeftOfTarget", runOffset, {"x", "x-w", "300", "800", "120"}, 0, "300-120\n180\n180\n"},
        CommandCase{
            "VerticalAxis", runOffset, {"y", "y+mh/2-h/2", "10", "601", "200"}, 0, "10+601/2-200/2\n210.5\n210\n"},
        CommandCase{"Truncated", runOffset, {"y", "-y/3", "10", "0", "0"}, 0, "-10/3\n-3.333333333333\n-3\n"},
        CommandCase{"EmptyResult", runOffset, {"x", "x/0", "5", "1", "1"}, 1, "5/0\n\n0\n"},
        // A result still comes, but not the one the text seems to ask for.
        CommandCase{"NamesInCapitals",
                    runOffset,
                    {"x", "X+MW", "300", "800", "120"},
                    1,
                    "X+MW\n0\n0\n",
                    "tolvane-preset offset: \"X\" in \"X+MW\": the bar knows only the lower-case \"x\", so it drops "
                    "its letters; did you mean \"x\"?\n"
                    "tolvane-preset offset: \"MW\" in \"X+MW\": the bar knows only the lower-case \"mw\", so it drops "
                    "its letters; did you mean \"mw\"?\n"},
        CommandCase{"AUnitAfterANumber",
                    runOffset,
                    {"x", "x+mw-24px", "100", "800", "300"},
                    1,
                    "100+800-24p100\n-23200\n-23200\n",
                    "tolvane-preset offset: unknown name \"px\" in \"x+mw-24px\" (the bar makes it \"p100\" and drops "
                    "the letters left); offsetX knows x, mw and w and the functions sin(, cos(, ctg( and tg(\n"},
        CommandCase{"NotANumber", runOffset, {"x", "x", "abc", "1", "1"}, 2, ""},
        CommandCase{"BadAxis", runOffset, {"z", "x", "1", "1", "1"}, 2, ""},
        CommandCase{"MissingArgument", runOffset, {"x", "x", "1", "1"}, 2, ""}));

INSTANTIATE_TEST_SUITE_P(
    Match, FollowCommand,
    testing::Values(
        CommandCase{"Found", runMatch, {"brush", "Brush and brush"}, 0, "matches\ntrue\n2\nBrush\nbrush\n"},
        CommandCase{"NotFound", runMatch, {"pen", "Brush"}, 1, "does not match\ntrue\n0\n"},
        CommandCase{
            "Malformed", runMatch, {"(pen", "Brush"}, 1, "does not match: the pattern does not compile\nfalse\n0\n"},
        CommandCase{"Unicode",
                    runMatch,
                    {"\xE8\xAE\xB0.\xE6\x9C\xAC", "\xE6\x97\xA0 - \xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC"},
                    0,
                    "matches\ntrue\n1\n\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC\n"},
        CommandCase{"MissingTitle", runMatch, {"pen"}, 2, ""}));

}  // namespace
}  // namespace tolvane::preset
