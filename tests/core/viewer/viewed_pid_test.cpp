#include "core/viewer/viewed_pid.hpp"

#include <gtest/gtest.h>

namespace tolvane::viewer {
namespace {

using platform::ProcessId;

struct PidCase {
    std::u16string text;
    std::uint32_t expected;
};

class ParseProcessId : public testing::TestWithParam<PidCase> {};

TEST_P(ParseProcessId, TakesTheLeadingDecimalInteger) {
    EXPECT_EQ(parseProcessId(GetParam().text), ProcessId{GetParam().expected})
        << std::string(GetParam().text.begin(), GetParam().text.end());
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseProcessId,
                         testing::Values(PidCase{u"1234", 1234}, PidCase{u"  \t42", 42}, PidCase{u"+8", 8},
                                         PidCase{u"77abc", 77}, PidCase{u"12 34", 12}, PidCase{u"007", 7},
                                         PidCase{u"abc", 0}, PidCase{u"", 0}, PidCase{u"-", 0}, PidCase{u"- 5", 0},
                                         PidCase{u"-4", 0},  // negative ids name no process
                                         PidCase{u"4294967295", 4294967295u},
                                         PidCase{u"4294967296", 0},  // beyond 32 bits: no process
                                         PidCase{u"99999999999999999999999", 0},
                                         PidCase{u"\uFF11\uFF12", 0}));  // full-width digits are not digits

TEST(ViewedPid, ComesFromTheFirstArgumentOnly) {
    EXPECT_EQ(viewedPidFromArguments({}), ProcessId::None);
    EXPECT_EQ(viewedPidFromArguments({u"500", u"600"}), ProcessId{500});
    EXPECT_EQ(viewedPidFromArguments({u"x", u"600"}), ProcessId::None);
}

TEST(DecimalText, WritesWholeNumbersWithoutExponent) {
    EXPECT_EQ(decimalText(0), u"0");
    EXPECT_EQ(decimalText(-1), u"-1");
    EXPECT_EQ(decimalText(4294967295LL), u"4294967295");
}

}  // namespace
}  // namespace tolvane::viewer
