#include "core/settings/text_list.hpp"

#include <gtest/gtest.h>

namespace tolvane::settings {
namespace {

struct SplitCase {
    const char* name;
    std::u16string text;
    TextList expected;
};

class SplitList : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitList, AtTheListSeparator) { EXPECT_EQ(splitList(GetParam().text, u"||"), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, SplitList,
                         testing::Values(SplitCase{"empty", u"", {}}, SplitCase{"one", u"a.exe", {u"a.exe"}},
                                         SplitCase{"two", u"a.exe||b.exe", {u"a.exe", u"b.exe"}},
                                         SplitCase{"trailing_separator_adds_nothing", u"a||", {u"a"}},
                                         SplitCase{"leading_separator_adds_empty_first", u"||a", {u"", u"a"}},
                                         SplitCase{"empty_in_the_middle", u"a||||b", {u"a", u"", u"b"}},
                                         SplitCase{"single_bar_is_text", u"a|b", {u"a|b"}},
                                         SplitCase{"three_bars", u"a|||b", {u"a", u"|b"}},
                                         SplitCase{"chinese", u"画图.exe||记事本.exe", {u"画图.exe", u"记事本.exe"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoinList, WithSeparatorAndDefault) {
    EXPECT_EQ(joinList({u"a", u"b"}, u"||"), u"a||b");
    EXPECT_EQ(joinList({u"a", u"b"}), u"a,b");
    EXPECT_EQ(joinList({u"a", u"b"}, u""), u"a,b");
    EXPECT_EQ(joinList({}, u"||"), u"");
}

TEST(FindInList, IsOneBasedExactAndFirst) {
    TextList list{u"a.exe", u"B.exe", u"a.exe"};
    EXPECT_EQ(findInList(list, u"a.exe"), 1);
    EXPECT_EQ(findInList(list, u"B.exe"), 2);
    EXPECT_EQ(findInList(list, u"b.exe"), -1);  // case-sensitive
    EXPECT_EQ(findInList({}, u""), -1);
}

}  // namespace
}  // namespace tolvane::settings
