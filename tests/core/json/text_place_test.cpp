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

// A preset of 43 lines of members, then line 44 as given, then the rest of the object.
std::u16string presetWithLine44(std::u16string_view line44) {
    std::u16string text = u"{\n";
    for (int line = 2; line <= 43; ++line) text += u"\t\"k" + std::u16string(1, u'a' + line % 26) + u"\": 1,\n";
    text += line44;
    text += u"\n\t\"end\": 0\n}\n";
    return text;
}

struct FaultCase {
    const char* name;
    std::u16string text;
    JsonParseError code;
    std::int32_t position;  // the engine's own, which may be 0 for a fault elsewhere
    std::int32_t line;
    std::int32_t column;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

class FaultPlaces : public testing::TestWithParam<FaultCase> {};

// What a user reads (line and column) names the fault's real place, also where the
// engine's position stays 0.
TEST_P(FaultPlaces, LineAndColumnNameTheFault) {
    const FaultCase& c = GetParam();
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_FALSE(doc.loadTextW(c.text, {}, &outcome));
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.position, c.position);
    EXPECT_EQ(outcome.line, c.line);
    EXPECT_EQ(outcome.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, FaultPlaces,
    testing::Values(
        FaultCase{"DoubleCommaAtLine44", presetWithLine44(u"\t\"delay\":150,,"), JsonParseError::badToken, 0, 44, 14},
        FaultCase{"DoubleCommaWithABlankBetween", u"{\"a\":1, ,\"b\":2}", JsonParseError::badToken, 0, 1, 9},
        FaultCase{"CommaRightAfterTheBrace", u"{\n  ,\"a\":1}", JsonParseError::badToken, 0, 2, 3},
        FaultCase{"NameWithoutColonBeforeAComma", u"{\"a\" ,\"b\":1}", JsonParseError::badToken, 0, 1, 6},
        FaultCase{"NameWithoutColonAtTheEnd", u"{\n \"a\"\n}", JsonParseError::badToken, 0, 3, 1},
        FaultCase{"ExtraClosingBrace", u"{\n\"a\":1\n}}", JsonParseError::badToken, 0, 3, 2},
        FaultCase{"TextAfterTheDocument", u"{\"a\":1}\n x", JsonParseError::badToken, 0, 2, 2},
        FaultCase{"NoValueAfterTheColon", u"{\n\"a\":}", JsonParseError::badToken, 6, 2, 5},
        FaultCase{"WordThatIsNoValue", u"{\"a\":\n  tru}", JsonParseError::badToken, 8, 2, 3}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::json
