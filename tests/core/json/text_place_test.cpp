#include "core/json/text_place.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/json/json_document.hpp"

namespace tolvane::json {
namespace {

struct PlaceCase {
    const char* name;
    const char16_t* text;
    std::size_t position;
    std::int32_t line;
    std::int32_t column;
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) { return os << c.name; }

class Places : public testing::TestWithParam<PlaceCase> {};

TEST_P(Places, LineAndColumn) {
    const PlaceCase& c = GetParam();
    TextPlace place = placeInText(c.text, c.position);
    EXPECT_EQ(place.line, c.line);
    EXPECT_EQ(place.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, Places,
    testing::Values(PlaceCase{"Start", u"abc", 0, 1, 1}, PlaceCase{"EmptyText", u"", 0, 1, 1},
                    PlaceCase{"WithinFirstLine", u"abc", 2, 1, 3}, PlaceCase{"AfterLineFeed", u"a\nb", 2, 2, 1},
                    PlaceCase{"AfterCrLf", u"a\r\nb", 3, 2, 1}, PlaceCase{"LineFeedOfCrLfAtTheCr", u"a\r\nb", 2, 1, 2},
                    PlaceCase{"AfterLoneCr", u"a\rb", 2, 2, 1}, PlaceCase{"LoneCrThenCrLf", u"\r\r\nx", 3, 3, 1},
                    PlaceCase{"LfThenCrIsTwoBreaks", u"\n\rx", 2, 3, 1}, PlaceCase{"TabIsOneColumn", u"\t\tx", 2, 1, 3},
                    PlaceCase{"SurrogatePairIsTwoColumns", u"\U0001F600x", 2, 1, 3},
                    PlaceCase{"LineSeparatorIsNoBreak", u"a\u2028b", 2, 1, 3}, PlaceCase{"PastTheEnd", u"ab", 5, 1, 3},
                    PlaceCase{"PastTheEndAfterABreak", u"a\r\n", 4, 2, 1}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(Places, FailedParseReportsThePlaceOfItsPosition) {
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_FALSE(doc.loadText("{\r\n  'a': 1,\r\n  'b' x: 2\r\n}", {}, &outcome));
    EXPECT_EQ(outcome.position, 20);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(outcome.column, 7);
    EXPECT_FALSE(doc.loadText("{'a':1\n", {}, &outcome));
    EXPECT_EQ(outcome.code, JsonParseError::unclosed);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(outcome.column, 1);
    EXPECT_TRUE(doc.loadText("{'a':1}", {}, &outcome));
    EXPECT_EQ(outcome.line, 0);
    EXPECT_EQ(outcome.column, 0);
}

}  // namespace
}  // namespace tolvane::json
