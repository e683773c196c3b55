#include "core/menu/tip_markup.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tolvane::menu {
namespace {

std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::string hex(Color color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(color));
    return buffer;
}

// A tip as one line: "back=..", "border=..", then each run as its breaks ("\n"), its
// style in brackets ("[]" for plain) and its text.
std::string describe(const TipContent& tip) {
    std::string out;
    if (tip.backColor) out += "back=" + hex(*tip.backColor) + " ";
    if (tip.borderColor) out += "border=" + hex(*tip.borderColor) + " ";
    for (const TipRun& run : tip.runs) {
        out += std::string(static_cast<std::size_t>(run.lineBreaksBefore), '\n');
        std::string style;
        auto flag = [&](bool on, const char* name) {
            if (!on) return;
            if (!style.empty()) style += ' ';
            style += name;
        };
        flag(run.bold, "b");
        flag(run.italic, "i");
        flag(run.underline, "u");
        flag(run.strikeOut, "s");
        if (run.color) flag(true, ("c=" + hex(*run.color)).c_str());
        out += "[" + style + "]" + narrow(run.text);
    }
    return out;
}

struct MarkupCase {
    const char* name;
    std::u16string_view markup;
    const char* expected;
};

class TipMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(TipMarkup, ParsesIntoRuns) { EXPECT_EQ(describe(parseTipMarkup(GetParam().markup)), GetParam().expected); }

const MarkupCase kCases[] = {
    {"PlainText", u"Open the editor", "[]Open the editor"},
    {"Empty", u"", ""},
    {"BoldClosed", u"<b>Save</b> all", "[b]Save[] all"},
    {"LongNamesAndAnyCase", u"<BOLD>a</B><Italic>b</I><uNdErLiNe>c</u><StrikeOut>d</s>", "[b]a[i]b[u]c[s]d"},
    {"Nested", u"<b>a<i>b</i>c</b>d", "[b]a[b i]b[b]c[]d"},
    {"ClosingTagsOptional", u"<u>to <s>the end", "[u]to [u s]the end"},
    {"SameStyleTwiceNeedsTwoClosings", u"<b><bold>a</b>b</b>c", "[b]ab[]c"},
    {"CrossedClosingsEndEachStyle", u"<b><i>a</b>b</i>c", "[b i]a[i]b[]c"},
    {"StrayClosingIgnored", u"</b>a</color>b", "[]ab"},
    {"ColourNames", u"<c=red>r<c=GREEN>g<color=blue>b<c=gray>y", "[c=0000FF]r[c=00FF00]g[c=FF0000]b[c=808080]y"},
    {"ColourStackRestoresOuter", u"<c=red>a<c=blue>b</c>c</color>d", "[c=0000FF]a[c=FF0000]b[c=0000FF]c[]d"},
    {"DecimalColourIsAWindowsValue", u"<c=255>x<c=16711680>y", "[c=0000FF]x[c=FF0000]y"},
    {"HexColourForms", u"<c=&HFF8000>a<c=0x00ff00>b<c=#102030>c", "[c=FF8000]a[c=00FF00]b[c=302010]c"},
    {"SpacesAndQuotesInTags", u"<b >a</b ><c = \"red\">b", "[b]a[c=0000FF]b"},
    {"BlankBeforeTheNameIsText", u"< b>a</ b>", "[]< b>a</ b>"},
    {"StyleAndColourTogether", u"<b><c=red>x", "[b c=0000FF]x"},
    {"LineBreaks", u"a<br>b<BR/>c", "[]a\n[]b\n[]c"},
    {"BreakBeforeStyledText", u"a<br><i>b", "[]a\n[i]b"},
    {"TrailingBreakKeepsAnEmptyRun", u"a<br>", "[]a\n[]"},
    {"ParagraphsLeaveOneEmptyLine", u"a<p>b</p><p>c", "[]a\n\n[]b\n\n[]c"},
    {"ParagraphAtTheStartAddsNothing", u"<p>a", "[]a"},
    {"TipColours", u"<backcolor=gray><BorderColor=#FF0000>x", "back=808080 border=0000FF []x"},
    {"LastTipColourWins", u"<backcolor=red>x<backcolor=blue>", "back=FF0000 []x"},
    {"Escapes", u"&-lt;b&-gt; &-LT;", "[]<b> <"},
    {"EscapedTagStaysText", u"&-lt;b&-gt;x", "[]<b>x"},
    {"OtherAmpersandsStay", u"&lt; &-lt &amp", "[]&lt; &-lt &amp"},
    {"UnknownTagIsText", u"<blink>x</blink>", "[]<blink>x</blink>"},
    {"LoneAngleBrackets", u"a < b > c", "[]a < b > c"},
    {"UnclosedTagIsText", u"x<b", "[]x<b"},
    {"AngleBeforeATag", u"<<b>x", "[]<[b]x"},
    {"EmptyTag", u"<>x", "[]<>x"},
    {"ColourWithoutValue", u"<c>x<c=>y", "[]<c>x<c=>y"},
    {"BadColourValues", u"<c=pink>a<c=16777216>b<c=-1>c<c=#12345>d<c=&H>e",
     "[]<c=pink>a<c=16777216>b<c=-1>c<c=#12345>d<c=&H>e"},
    {"ValueOnAStyleTag", u"<b=1>x<br=2>", "[]<b=1>x<br=2>"},
    {"UnknownClosingTag", u"</zzz>x", "[]</zzz>x"},
    {"ClosingWithValue", u"<c=red>a</c=red>", "[c=0000FF]a</c=red>"},
    {"TipColourWithoutValue", u"<backcolor>x", "[]<backcolor>x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TipMarkup, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

TEST(TipMarkupText, KeepsCharactersBeyondAscii) {
    const TipContent tip = parseTipMarkup(u"<b>打开</b>编辑器");
    ASSERT_EQ(tip.runs.size(), 2u);
    EXPECT_EQ(tip.runs[0].text, u"打开");
    EXPECT_EQ(tip.runs[1].text, u"编辑器");
}

// Deep nesting costs a stack entry per open colour, nothing per level beyond that.
TEST(TipMarkupLimits, DeepNestingUnwinds) {
    constexpr int kDepth = 100000;
    std::u16string markup;
    for (int i = 0; i < kDepth; ++i) markup += i % 2 ? u"<c=1>" : u"<b>";
    markup += u"x";
    for (int i = 0; i < kDepth; ++i) markup += i % 2 ? u"</c>" : u"</b>";
    markup += u"y";
    const TipContent tip = parseTipMarkup(markup);
    ASSERT_EQ(tip.runs.size(), 2u);
    EXPECT_TRUE(tip.runs[0].bold);
    EXPECT_EQ(tip.runs[0].color, Color{1});
    EXPECT_EQ(describe(TipContent{{tip.runs[1]}, {}, {}}), "[]y");
}

TEST(TipMarkupLimits, ManyOpenAnglesAreText) {
    const std::u16string markup(200000, u'<');
    const TipContent tip = parseTipMarkup(markup);
    ASSERT_EQ(tip.runs.size(), 1u);
    EXPECT_EQ(tip.runs[0].text, markup);
}

// Every short string over the markup's own characters parses, and no run text is
// longer than the input it came from.
TEST(TipMarkupLimits, EveryShortInputParses) {
    const std::u16string alphabet = u"<>/=b&-lt;c#p";
    std::u16string text;
    std::vector<std::size_t> digits;
    for (int length = 1; length <= 5; ++length) {
        digits.assign(static_cast<std::size_t>(length), 0);
        for (;;) {
            text.clear();
            for (std::size_t d : digits) text += alphabet[d];
            std::size_t total = 0;
            for (const TipRun& run : parseTipMarkup(text).runs) total += run.text.size();
            ASSERT_LE(total, text.size()) << narrow(text);
            std::size_t pos = 0;
            while (pos < digits.size() && ++digits[pos] == alphabet.size()) digits[pos++] = 0;
            if (pos == digits.size()) break;
        }
    }
}

TEST(TipLineAbove, IsPlainTextOnALineOfItsOwn) {
    struct Case {
        std::u16string_view tip;
        std::string expected;
    };
    const Case cases[] = {
        {u"", "[]<b>"},
        {u"<backcolor=red><b>own</b>", "back=0000FF []<b>\n[b]own"},
        {u"<br>after a break", "[]<b>\n\n[]after a break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(withLineAbove(u"<b>", parseTipMarkup(c.tip))), c.expected) << narrow(c.tip);
}

}  // namespace
}  // namespace tolvane::menu
