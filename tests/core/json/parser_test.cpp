#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/json/json_document.hpp"

namespace tolvane::json {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    JsonParseError code;
    std::int32_t position;
    const char* written;  // compact text of the document afterwards
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class ParseTable : public testing::TestWithParam<ParseCase> {};

// Every case holds with the shortcut for members of the usual form and without it.
TEST_P(ParseTable, CodePositionAndContent) {
    const ParseCase& c = GetParam();
    for (bool fastMembers : {true, false}) {
        SCOPED_TRACE(fastMembers ? "with the member shortcut" : "general scan only");
        ParseOptions options;
        options.fastMembers = fastMembers;
        JsonDocument doc;
        ParseOutcome outcome;
        bool ok = doc.loadText(c.text, options, &outcome);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.position, c.position);
        EXPECT_EQ(ok, c.code == JsonParseError::success);
        EXPECT_EQ(doc.toText(), c.written);
    }
}

constexpr auto ok = JsonParseError::success;
constexpr auto badToken = JsonParseError::badToken;
constexpr auto badStructure = JsonParseError::badStructure;
constexpr auto unclosed = JsonParseError::unclosed;

INSTANTIATE_TEST_SUITE_P(
    Lenient, ParseTable,
    testing::Values(
        ParseCase{"DuplicateKeepsFirstPlaceLastValue", "{'a':1,'b':0,'a':2}", ok, 0, R"({"a":2,"b":0})"},
        ParseCase{"InsertionOrder", "{'b':1,'a':2}", ok, 0, R"({"b":1,"a":2})"},
        ParseCase{"EmptyElementsSkipped", "[1,,2,]", ok, 0, "[1,2]"},
        ParseCase{"TrailingCommaInObject", "{'a':1,}", ok, 0, R"({"a":1})"},
        ParseCase{"LeadingCommaInObject", "{,'a':1}", badToken, 0, "{}"},
        ParseCase{"DoubleCommaInObject", "{'a':1,,'b':2}", badToken, 0, "{}"},
        ParseCase{"NoCommaAfterNestedObject", "{'a':{}'b':2}", ok, 0, R"({"a":{},"b":2})"},
        ParseCase{"NoCommaAfterNestedArray", "[[1] 2]", ok, 0, "[[1],2]"},
        ParseCase{"ContainerAfterClosedContainer", "[[1]{'a':1}]", badStructure, 4, "[]"},
        ParseCase{"UnquotedName", "{a:1}", ok, 0, R"({"a":1})"},
        ParseCase{"SingleQuotedText", "{'a':'x'}", ok, 0, R"({"a":"x"})"},
        ParseCase{"EmptyNameAtColon", "{'':1}", badStructure, 3, "{}"},
        ParseCase{"NameWithoutValue", "{'a'}", badToken, 0, "{}"},
        ParseCase{"NameWithEmptyValue", "{'a':}", badToken, 5, "{}"},
        ParseCase{"UnitAfterNameQuote", "{'a'x:1}", badStructure, 4, "{}"},
        ParseCase{"SecondQuotedName", "{'a' 'b':1}", badStructure, 6, "{}"},
        ParseCase{"Unclosed", "{'a':1", unclosed, 7, "{}"}, ParseCase{"UnclosedArray", "[", unclosed, 2, "[]"},
        ParseCase{"TextAfterObject", "{'a':1} x", badToken, 0, "{}"},
        ParseCase{"ExtraClosingBrace", "{'a':1}}", badToken, 0, "{}"},
        ParseCase{"TrailingLineBreaks", "{'a':1}\r\n  \n", ok, 0, R"({"a":1})"},
        ParseCase{"TwoObjectsMerge", "{'a':1}{'b':2}", ok, 0, R"({"a":1,"b":2})"},
        ParseCase{"ObjectThenArrayReplaces", "{'a':1}[2]", ok, 0, "[2]"}, ParseCase{"EmptyText", "", ok, 0, "{}"},
        ParseCase{"BlanksOnly", " \t\r\n", ok, 0, "{}"}, ParseCase{"CapitalTrue", "[True]", badToken, 1, "[]"},
        ParseCase{"TopLevelInteger", "42", ok, 0, "42"}, ParseCase{"TopLevelText", "'abc'", ok, 0, R"("abc")"},
        ParseCase{"ByteOrderMarkInFront", "\xEF\xBB\xBF{}", badToken, 0, "{}"},
        ParseCase{"QuotedTextThenLineBreak", "'abc'\n", badToken, 0, "{}"},
        ParseCase{"NumbersKeepTheirText", "{'v':1.50,'w':007,'x':1e5,'y':-0}", ok, 0,
                  R"({"v":1.50,"w":007,"x":1e5,"y":-0})"},
        ParseCase{"ValueWithoutComma", "{\"a\":1 \"b\":2}", badToken, 5, "{}"},
        ParseCase{"QuoteOpenAtEndOfArray", "[\"a", badToken, 1, "[]"},
        ParseCase{"ContainerInsideToken", "[1[", badToken, 1, "[]"},
        ParseCase{"ObjectInsideValue", "{'a':1{", badToken, 5, "{}"},
        ParseCase{"OtherQuoteInsideName", "{\"it's\":1,'say \"hi\"':2}", ok, 0, R"({"it's":1,"say \"hi\"":2})"},
        ParseCase{"OtherQuoteInsideText", "[\"it's\",'a\"b']", ok, 0, R"(["it's","a\"b"])"},
        ParseCase{"ColonInsideValueIsOrdinary", "{'a':'x:y'}", ok, 0, R"({"a":"x:y"})"},
        ParseCase{"Constants", "[null,true,false]", ok, 0, "[null,true,false]"},
        ParseCase{"NestedMixed", "{'a':[1,{'b':[]}],'c':{}}", ok, 0, R"({"a":[1,{"b":[]}],"c":{}})"},
        ParseCase{"Slash", "{'p':'a/b'}", ok, 0, R"({"p":"a\/b"})"},
        ParseCase{"TopLevelTextWithBracket", "'a[b'", ok, 0, R"("a[b")"},
        ParseCase{"TopLevelTextWithBracketsAndControls", "'x[\b\b]1]'", ok, 0, R"("x[\b\b]1]")"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct ExpectationCase {
    const char* text;
    ParseExpectation expected;
};

std::ostream& operator<<(std::ostream& os, const ExpectationCase& c) { return os << c.text; }

class ParseExpectationTable : public testing::TestWithParam<ExpectationCase> {};

// A failure says what would have been right where the parser stopped, by either scan.
TEST_P(ParseExpectationTable, NamesWhatWasExpected) {
    for (bool fastMembers : {true, false}) {
        ParseOptions options;
        options.fastMembers = fastMembers;
        JsonDocument doc;
        ParseOutcome outcome;
        EXPECT_FALSE(doc.loadText(GetParam().text, options, &outcome));
        EXPECT_EQ(outcome.expected, GetParam().expected) << (fastMembers ? "with the shortcut" : "general scan");
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ParseExpectationTable,
                         testing::Values(ExpectationCase{"{\"a\":1 \"b\":2}", ParseExpectation::CommaOrObjectEnd},
                                         ExpectationCase{"{\"a\":\"x\" \"b\":2}", ParseExpectation::CommaOrObjectEnd},
                                         ExpectationCase{"{'a':1{", ParseExpectation::CommaOrObjectEnd},
                                         ExpectationCase{"[1[", ParseExpectation::CommaOrArrayEnd},
                                         ExpectationCase{"[[1]{'a':1}]", ParseExpectation::CommaOrArrayEnd},
                                         ExpectationCase{"{'a' x:1}", ParseExpectation::Colon},
                                         ExpectationCase{"{'a' 'b':1}", ParseExpectation::Colon},
                                         ExpectationCase{"{'a'}", ParseExpectation::Colon},
                                         ExpectationCase{"{'a':}", ParseExpectation::Value},
                                         ExpectationCase{"{'a':tru}", ParseExpectation::Value},
                                         ExpectationCase{"[True]", ParseExpectation::Value},
                                         ExpectationCase{"{,'a':1}", ParseExpectation::MemberName},
                                         ExpectationCase{"{'a':1,,'b':2}", ParseExpectation::MemberName},
                                         ExpectationCase{"{'':1}", ParseExpectation::MemberName},
                                         ExpectationCase{"{{}}", ParseExpectation::MemberName},
                                         ExpectationCase{"{'a':'x}", ParseExpectation::ClosingQuote},
                                         ExpectationCase{"[\"a", ParseExpectation::ClosingQuote},
                                         ExpectationCase{"{'a':{'b':1}", ParseExpectation::ObjectEnd},
                                         ExpectationCase{"{'a':[1", ParseExpectation::ArrayEnd},
                                         ExpectationCase{"{'a':1}}", ParseExpectation::TextEnd},
                                         ExpectationCase{"{'a':1} x", ParseExpectation::TextEnd}));

TEST(Parser, ExpectationsReadAsMessages) {
    EXPECT_EQ(describeParseExpectation(ParseExpectation::CommaOrObjectEnd), "expected \",\" or \"}\" after a member");
    EXPECT_EQ(describeParseExpectation(ParseExpectation::Nothing), "");
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_TRUE(doc.loadText("{'a':1}", {}, &outcome));
    EXPECT_EQ(outcome.expected, ParseExpectation::Nothing);
}

TEST(Parser, FailedParseEmptiesTheSharedRootInPlace) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText("{'a':1}"));
    JsonDocument other = doc;
    EXPECT_FALSE(doc.loadText("{'b':2"));
    EXPECT_EQ(other.kindOf(), JsonKind::object);
    EXPECT_EQ(other.countOf(), 0);
    EXPECT_EQ(other.rootValue(), doc.rootValue());
}

TEST(Parser, NoInputForTextWithoutAnyUnit) {
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_FALSE(doc.loadTextW(std::u16string_view(), {}, &outcome));
    EXPECT_EQ(outcome.code, JsonParseError::noInput);
    EXPECT_TRUE(doc.loadTextW(u"", {}, &outcome));
}

struct EscapeCase {
    const char16_t* text;
    bool decodeUnicode;
    const char16_t* value;
};

class Unescaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(Unescaping, TextValue) {
    JsonDocument doc;
    ParseOutcome outcome;
    ASSERT_TRUE(doc.loadTextW(GetParam().text, {GetParam().decodeUnicode, false}, &outcome)) << outcome.position;
    EXPECT_EQ(doc.getTextW(u"[0]"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, Unescaping,
    testing::Values(EscapeCase{uR"(['\u4e2d'])", false, uR"(\u4e2d)"}, EscapeCase{uR"(['\u4e2d'])", true, u"\u4e2d"},
                    EscapeCase{uR"(['\ud83d\ude00'])", true, u"\U0001F600"},
                    EscapeCase{uR"(['\u4g2d'])", true, uR"(\u4g2d)"}, EscapeCase{uR"(['a\nb'])", false, u"a\r\nb"},
                    EscapeCase{uR"(['a\r\nb'])", false, u"a\r\nb"}, EscapeCase{uR"(['\nb'])", false, u"\r\nb"},
                    EscapeCase{uR"(['\t\b\f\/\\\"'])", false, u"\t\b\f/\\\""},
                    EscapeCase{uR"(['\'x'])", false, uR"(\'x)"}, EscapeCase{uR"(['\q'])", false, uR"(\q)"},
                    EscapeCase{uR"(['\\n'])", false, uR"(\n)"}, EscapeCase{uR"(['a\u0000b'])", true, u"a"}));

TEST(Parser, NameStartingWithEscapedLineFeedGetsNoCarriageReturn) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadTextW(uR"({'\nx':1,'a\ny':2})"));
    std::vector<std::u16string> names;
    ASSERT_EQ(doc.memberNamesW(u"", names), 2);
    EXPECT_EQ(names[0], u"\nx");
    EXPECT_EQ(names[1], u"a\r\ny");
}

struct NumberCase {
    const char* text;
    JsonKind kind;
    std::int64_t integer;
    double real;
};

class Numbers : public testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, KindValueAndLiteral) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText(std::string("[") + GetParam().text + "]"));
    EXPECT_EQ(doc.kindOf("[0]"), GetParam().kind);
    EXPECT_EQ(doc.literalOf("[0]"), GetParam().text);
    if (GetParam().kind == JsonKind::integer) {
        EXPECT_EQ(doc.getInt64("[0]"), GetParam().integer);
    } else {
        EXPECT_DOUBLE_EQ(doc.getReal("[0]"), GetParam().real);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recognition, Numbers,
    testing::Values(NumberCase{"1.50", JsonKind::real, 0, 1.5}, NumberCase{"007", JsonKind::integer, 7, 0},
                    NumberCase{"-5", JsonKind::integer, -5, 0}, NumberCase{"+5", JsonKind::integer, 5, 0},
                    NumberCase{"5-", JsonKind::real, 0, 5}, NumberCase{"-", JsonKind::integer, 0, 0},
                    NumberCase{".5", JsonKind::real, 0, 0.5}, NumberCase{"1e5", JsonKind::real, 0, 1e5},
                    NumberCase{"2E-3", JsonKind::real, 0, 0.002}, NumberCase{"1e999", JsonKind::real, 0, HUGE_VAL},
                    NumberCase{"9223372036854775807", JsonKind::integer, INT64_MAX, 0},
                    NumberCase{"-9223372036854775808", JsonKind::integer, INT64_MIN, 0},
                    NumberCase{"99999999999999999999", JsonKind::integer, INT64_MAX, 0},
                    NumberCase{"0.1000000000000000055511151231257827", JsonKind::real, 0, 0.1}));

TEST(Parser, NotNumbers) {
    for (const char* text : {"[1..2]", "[1e2e3]", "[1+2-3]", "[e5]", "[0x10]", "[abc]", "[nul]"}) {
        JsonDocument doc;
        ParseOutcome outcome;
        EXPECT_FALSE(doc.loadText(text, {}, &outcome)) << text;
        EXPECT_EQ(outcome.code, JsonParseError::badToken) << text;
    }
}

TEST(Parser, TopLevelBlankThenMinusIsReal) {
    JsonDocument doc;
    ASSERT_TRUE(doc.loadText(" -5"));
    EXPECT_EQ(doc.kindOf(), JsonKind::real);
    EXPECT_EQ(doc.getReal(), -5.0);
}

TEST(Parser, IgnoreOutsideSkipsTextAroundTheContainer) {
    JsonDocument doc;
    ParseOutcome outcome;
    EXPECT_TRUE(doc.loadText("callback({'a':1}) trailing", {false, true}, &outcome));
    EXPECT_EQ(doc.toText(), R"({"a":1})");
}

TEST(Parser, CreateReplacesTheRootLoadKeepsIt) {
    JsonDocument doc;
    ASSERT_TRUE(doc.create("{'a':1}"));
    JsonDocument shared = doc;
    ASSERT_TRUE(doc.create("{'b':2}"));
    EXPECT_EQ(shared.toText(), R"({"a":1})");
    ASSERT_TRUE(doc.loadText("[3]"));
    EXPECT_EQ(doc.toText(), "[3]");
    JsonDocument empty;
    EXPECT_TRUE(empty.create());
    EXPECT_EQ(empty.toText(), "{}");
}

}  // namespace
}  // namespace tolvane::json
