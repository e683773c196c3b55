#include "core/preset_list/natural_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tolvane::preset_list {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }

struct Case {
    std::u16string_view a;
    std::u16string_view b;
    int order;  // -1: a first, 1: b first, 0: the same text
};

const Case kCases[] = {
    {u"p2", u"p10", -1},                                      // numbers by value, not by their first digit
    {u"p9", u"p10", -1},                                      //
    {u"v1.2", u"v1.10", -1},                                  // every run of digits on its own
    {u"a1b", u"a01c", -1},                                    // leading zeros give no weight
    {u"99999999999999999999", u"100000000000000000000", -1},  // longer than any integer type
    {u"alpha", u"Beta", -1},                                  // letters without regard to case
    {u"Alpha", u"beta", -1},                                  //
    {u"ａ", u"Ｂ", -1},                                       // full-width letters too
    {u"a", u"a1", -1},                                        // a name before its longer forms
    {u"", u"a", -1},                                          //
    {u"_tmp", u"1", -1},                                      // marks, then numbers, then letters
    {u" x", u"_x", -1},                                       //
    {u"9", u"a", -1},                                         //
    {u"zzz", u"中文", -1},                                    // other scripts after Latin letters
    {u"p1", u"p1", 0},                                        //
    {u"", u"", 0},                                            //
};

TEST(NaturalOrder, ComparesAsExplorerSortsNames) {
    for (const Case& c : kCases) {
        const std::string names = std::string(c.a.begin(), c.a.end()) + " / " + std::string(c.b.begin(), c.b.end());
        EXPECT_EQ(sign(compareNaturally(c.a, c.b)), c.order) << names;
        EXPECT_EQ(sign(compareNaturally(c.b, c.a)), -c.order) << names;
    }
}

TEST(NaturalOrder, NamesThatDifferOnlyInZerosOrCaseStillHaveOneOrder) {
    for (auto [a, b] : {std::pair<std::u16string_view, std::u16string_view>{u"x7", u"x007"}, {u"Notes", u"notes"}}) {
        EXPECT_NE(compareNaturally(a, b), 0);
        EXPECT_EQ(sign(compareNaturally(a, b)), -sign(compareNaturally(b, a)));
    }
}

TEST(NaturalOrder, SortsAListOfPresetNames) {
    std::vector<std::u16string> names{u"p10", u"P9", u"notepad", u"default", u"中文", u"p9a", u"_tmp", u"10", u"2"};
    std::sort(names.begin(), names.end(), NaturalLess{});
    EXPECT_EQ(names, (std::vector<std::u16string>{u"_tmp", u"2", u"10", u"default", u"notepad", u"P9", u"p9a", u"p10",
                                                  u"中文"}));
}

}  // namespace
}  // namespace tolvane::preset_list
