#include "core/patterns/title_pattern.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/encoding.hpp"

namespace tolvane::patterns {
namespace {

std::u16string u16(std::string_view utf8) { return text::utf8ToUtf16(utf8); }
std::string u8(std::u16string_view utf16) { return text::utf16ToUtf8(utf16); }

std::vector<std::string> allMatches(const TitlePattern& pattern) {
    std::vector<std::string> texts;
    for (std::int32_t n = 1; n <= pattern.matchCount(); ++n) texts.push_back(u8(pattern.matchText(n)));
    return texts;
}

struct MatchCase {
    const char* pattern;
    const char* subject;
    std::vector<std::string> expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << '/' << c.pattern << "/ on \"" << c.subject << '"'; }

// Default options: case-insensitive, multiline, global.
class MatchWithDefaults : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchWithDefaults, FindsEveryMatch) {
    TitlePattern pattern;
    ASSERT_TRUE(pattern.execute(u16(GetParam().pattern), u16(GetParam().subject)));
    EXPECT_EQ(allMatches(pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Basics, MatchWithDefaults,
    testing::Values(MatchCase{"brush", "Brush Settings", {"Brush"}}, MatchCase{"o", "foo boo", {"o", "o", "o", "o"}},
                    MatchCase{"^Save", "Save As", {"Save"}}, MatchCase{"^b", "a\nb", {"b"}},
                    MatchCase{"a$", "a\nb", {"a"}}, MatchCase{"^$", "", {""}}, MatchCase{"x*", "abc", {"", "", "", ""}},
                    MatchCase{"a|ab", "abc", {"a"}}, MatchCase{"colou?r", "Color colour", {"Color", "colour"}},
                    MatchCase{"\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC",
                              "\xE6\x97\xA0\xE6\xA0\x87\xE9\xA2\x98 - \xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC",
                              {"\xE8\xAE\xB0\xE4\xBA\x8B\xE6\x9C\xAC"}},
                    MatchCase{"\xEF\xBD\x81\xEF\xBD\x82", "\xEF\xBC\xA1\xEF\xBC\xA2", {"\xEF\xBC\xA1\xEF\xBC\xA2"}},
                    MatchCase{"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", {"\xC3\x89T\xC3\x89"}},
                    MatchCase{"a.c", "a\nc abc", {"abc"}}, MatchCase{"\\x41\\u0042\\t", "ab\t", {"ab\t"}},
                    MatchCase{"a{,2}", "a{,2}", {"a{,2}"}}, MatchCase{"a]}", "a]}", {"a]}"}}));

INSTANTIATE_TEST_SUITE_P(
    Quantifiers, MatchWithDefaults,
    testing::Values(MatchCase{"<.+?>", "<a><b>", {"<a>", "<b>"}}, MatchCase{"<.+>", "<a><b>", {"<a><b>"}},
                    MatchCase{"\\d{2,3}", "1 12 1234", {"12", "123"}}, MatchCase{"a{2}", "aaaaa", {"aa", "aa"}},
                    MatchCase{"a{2,}?", "aaaaa", {"aa", "aa"}}, MatchCase{"(?:ab)+", "ababab", {"ababab"}},
                    MatchCase{"(a|b)*c", "xababc", {"ababc"}}, MatchCase{"(a*)*b", "aaab", {"aaab"}},
                    MatchCase{"(a*)+", "b", {"", ""}}, MatchCase{"(?:)*x", "x", {"x"}}, MatchCase{"a??b", "ab", {"ab"}},
                    MatchCase{"a{0}b", "ab", {"b"}}));

INSTANTIATE_TEST_SUITE_P(Classes, MatchWithDefaults,
                         testing::Values(MatchCase{"[a-c]+", "xxabcabd", {"abcab"}},
                                         MatchCase{"[^a-z ]+", "abc 123 DEF", {"123"}},
                                         MatchCase{"\\w+\\s\\w+", "hello world", {"hello world"}},
                                         MatchCase{"\\bcat\\b", "cat concat cat.", {"cat", "cat"}},
                                         MatchCase{"\\Bcat", "cat concat", {"cat"}},
                                         MatchCase{"[\\d-z]+", "a-9z", {"-9z"}}, MatchCase{"[]a]", "]", {}},
                                         MatchCase{"[^]", "q", {"q"}},
                                         MatchCase{"\\S+",
                                                   "a\xE3\x80\x80"
                                                   "b",
                                                   {"a", "b"}},
                                         MatchCase{"[\\b]", "\b", {"\b"}}, MatchCase{"[.-]", "a.b-c", {".", "-"}},
                                         MatchCase{"\\D\\W", "1a!", {"a!"}}));

INSTANTIATE_TEST_SUITE_P(GroupsAndAssertions, MatchWithDefaults,
                         testing::Values(MatchCase{"(\\w)\\1", "aabbcd", {"aa", "bb"}},
                                         MatchCase{"(a)\\1", "aA", {"aA"}}, MatchCase{"\\1(a)", "a", {"a"}},
                                         MatchCase{"Windows(?= 10)", "Windows 8 Windows 10", {"Windows"}},
                                         MatchCase{"Windows(?! 10)", "Windows 8 Windows 10", {"Windows"}},
                                         MatchCase{"(?=(a+))a*b\\1", "baaabac", {"aba"}},
                                         MatchCase{"(.*?)a(?!(a+)b\\2c)\\2(.*)", "baaabaac", {"baaabaac"}},
                                         MatchCase{"\\11", "\t", {"\t"}}, MatchCase{"\\8", "8", {"8"}}));

struct MalformedCase {
    const char* pattern;
};

class MalformedPattern : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPattern, FailsWithoutMatches) {
    TitlePattern pattern;
    EXPECT_FALSE(pattern.execute(u16(GetParam().pattern), u"abc (def) [ghi]"));
    EXPECT_EQ(pattern.matchCount(), 0);
    EXPECT_EQ(pattern.matchText(1), u"");
    EXPECT_EQ(pattern.replaceMatches(u"x"), u"");
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedPattern,
                         testing::Values(MalformedCase{"(abc"}, MalformedCase{"abc)"}, MalformedCase{"[abc"},
                                         MalformedCase{"a**"}, MalformedCase{"*a"}, MalformedCase{"a|?"},
                                         MalformedCase{"a{3,1}"}, MalformedCase{"abc\\"}, MalformedCase{"(?<n>a)"},
                                         MalformedCase{"[z-a]"}, MalformedCase{"^*"}, MalformedCase{"\\b+"},
                                         MalformedCase{"(?"}));

TEST(TitlePatternOptions, FlagsChangeTheDefaults) {
    TitlePattern pattern;
    PatternOptions caseSensitive;
    caseSensitive.caseSensitive = true;
    EXPECT_TRUE(pattern.execute(u"brush", u"Brush", caseSensitive));
    EXPECT_EQ(pattern.matchCount(), 0);

    PatternOptions singleLine;
    singleLine.multiline = false;
    EXPECT_TRUE(pattern.execute(u"^b", u"a\nb", singleLine));
    EXPECT_EQ(pattern.matchCount(), 0);

    PatternOptions firstOnly;
    firstOnly.global = false;
    EXPECT_TRUE(pattern.execute(u"o", u"foo", firstOnly));
    EXPECT_EQ(pattern.matchCount(), 1);
}

TEST(TitlePatternOptions, QuotePlaceholderStandsForADoubleQuote) {
    TitlePattern pattern;
    PatternOptions quotes;
    quotes.quotePlaceholder = true;
    EXPECT_TRUE(pattern.execute(u16("a#\xE5\xBC\x95\xE5\x8F\xB7"
                                    "b"),
                                u"xa\"b", quotes));
    EXPECT_EQ(pattern.patternText(), u"a\"b");
    EXPECT_EQ(pattern.matchCount(), 1);

    EXPECT_TRUE(pattern.execute(u16("a#\xE5\xBC\x95\xE5\x8F\xB7"
                                    "b"),
                                u"xa\"b"));
    EXPECT_EQ(pattern.patternText(), u16("a#\xE5\xBC\x95\xE5\x8F\xB7"
                                         "b"));
    EXPECT_EQ(pattern.matchCount(), 0);
}

TEST(TitlePatternResults, PatternTextIsEmptyBeforeTheFirstExecute) {
    TitlePattern pattern;
    EXPECT_EQ(pattern.patternText(), u"");
    EXPECT_EQ(pattern.matchCount(), 0);
    EXPECT_EQ(pattern.subMatchCount(), 0);
    // A malformed pattern is still the engine's pattern.
    EXPECT_FALSE(pattern.execute(u"(", u"x"));
    EXPECT_EQ(pattern.patternText(), u"(");
}

TEST(TitlePatternResults, GroupsOfEachMatchWithUnsetGroups) {
    TitlePattern pattern;
    // Groups inside a repeated group are cleared at each repetition.
    ASSERT_TRUE(pattern.execute(u"(z)((a+)?(b+)?(c))*", u"zaacbbbcac"));
    ASSERT_EQ(pattern.matchCount(), 1);
    EXPECT_EQ(pattern.subMatchCount(), 5);
    const char16_t* expected[] = {u"z", u"ac", u"a", u"", u"c"};
    for (std::int32_t g = 1; g <= 5; ++g) EXPECT_EQ(pattern.subMatchText(1, g), expected[g - 1]) << g;
    std::int32_t position = 0;
    EXPECT_EQ(pattern.subMatchText(1, 4, &position), u"");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(pattern.subMatchText(1, 6, &position), u"");
    EXPECT_EQ(pattern.subMatchText(2, 1, &position), u"");
    EXPECT_EQ(position, -1);
}

TEST(TitlePatternResults, PositionsAreByteOffsetsOfTheMatchItself) {
    TitlePattern pattern;
    // Two-byte characters in code page 936 count twice.
    ASSERT_TRUE(pattern.execute(u"(b)c", u16("\xE8\xAE\xB0\xE4\xBA\x8B"
                                             "abc abc")));
    std::int32_t position = -5;
    EXPECT_EQ(pattern.matchText(1, &position), u"bc");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(pattern.matchText(2, &position), u"bc");
    EXPECT_EQ(position, 9);
    EXPECT_EQ(pattern.subMatchText(2, 1, &position), u"b");
    EXPECT_EQ(position, 9);
    // A repeated text is found where it matched, not at an earlier copy.
    ASSERT_TRUE(pattern.execute(u"a", u"aa"));
    EXPECT_EQ(pattern.matchText(2, &position), u"a");
    EXPECT_EQ(position, 1);
    EXPECT_EQ(pattern.matchText(3, &position), u"");
    EXPECT_EQ(position, -1);
}

TEST(TitlePatternResults, ReplaceUsesTheStoredSubject) {
    TitlePattern pattern;
    ASSERT_TRUE(pattern.execute(u"(\\w+)@(\\w+)", u"me@home, you@work"));
    EXPECT_EQ(pattern.replaceMatches(u"$2.$1"), u"home.me, work.you");
    EXPECT_EQ(pattern.replaceMatches(u"[$&|$$|$3|$0]"), u"[me@home|$|$3|$0], [you@work|$|$3|$0]");
    ASSERT_TRUE(pattern.execute(u"b", u"abc"));
    EXPECT_EQ(pattern.replaceMatches(u"<$`|$'>"), u"a<a|c>c");
    ASSERT_TRUE(pattern.execute(u"x*", u"abc"));
    EXPECT_EQ(pattern.replaceMatches(u"-"), u"-a-b-c-");
    ASSERT_TRUE(pattern.execute(u"q", u"abc"));
    EXPECT_EQ(pattern.replaceMatches(u"-"), u"abc");
}

TEST(TitlePatternResults, CopiesKeepTheResults) {
    TitlePattern pattern;
    ASSERT_TRUE(pattern.execute(u"o", u"foo"));
    TitlePattern copy = pattern;
    pattern.execute(u"z", u"foo");
    EXPECT_EQ(copy.matchCount(), 2);
    EXPECT_EQ(pattern.matchCount(), 0);
}

// The work of one execution is capped: a runaway search is no match, never a hang.
struct LimitCase {
    const char* name;
    std::u16string pattern;
    std::u16string subject;
    bool expected;
    std::int32_t count;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class BoundedWork : public testing::TestWithParam<LimitCase> {};

TEST_P(BoundedWork, ReturnsWithinTheLimit) {
    TitlePattern pattern;
    EXPECT_EQ(pattern.execute(GetParam().pattern, GetParam().subject), GetParam().expected);
    EXPECT_EQ(pattern.matchCount(), GetParam().count);
}

std::u16string repeated(std::u16string_view piece, std::size_t times) {
    std::u16string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedWork,
    testing::Values(LimitCase{"NestedQuantifiers", u"(a+)+b", repeated(u"a", 40), false, 0},
                    LimitCase{"AlternationBlowUp", u"(a|aa)*c", repeated(u"a", 60), false, 0},
                    LimitCase{"BackReferences", u"(a*)*\\1b", repeated(u"a", 40), false, 0},
                    LimitCase{"LiteralInLongTitle", u"notepad", repeated(u"x", 100000) + u" Notepad", true, 1},
                    LimitCase{"ClassInLongTitle", u"[0-9]+ pages", repeated(u"ab", 50000) + u" 12 pages", true, 1},
                    LimitCase{"QuadraticInLongTitle", u".*z", repeated(u"a", 100000), false, 0},
                    LimitCase{"LongPattern", repeated(u"ab", 30000), repeated(u"ab", 30000), true, 1},
                    LimitCase{"TooLongPattern", repeated(u"ab", 60000), u"ab", false, 0},
                    LimitCase{"HugeRepeat", u"a{1000000}", u"aaa", false, 0},
                    LimitCase{"EmptyRepeat", u"(?:){1000000000}x", u"x", true, 1},
                    LimitCase{"DeepNesting", repeated(u"(", 100000) + u"a" + repeated(u")", 100000), u"a", false, 0},
                    LimitCase{"NestingWithinLimit", repeated(u"(?:", 900) + u"a" + repeated(u")", 900), u"a", true, 1},
                    LimitCase{"DeepLookaheads", repeated(u"(?=", 900) + u"a" + repeated(u")", 900), u"a", true, 1}));

TEST(BoundedWorkLimit, ASmallerLimitStopsEarlier) {
    TitlePattern pattern;
    PatternOptions tight;
    tight.stepLimit = 50;
    EXPECT_FALSE(pattern.execute(u"[b]", repeated(u"a", 100) + u"b", tight));
    EXPECT_TRUE(pattern.execute(u"[b]", u"ab", tight));
    EXPECT_EQ(pattern.matchCount(), 1);
}

}  // namespace
}  // namespace tolvane::patterns
