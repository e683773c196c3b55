#include "core/text/encoding.hpp"

#include <gtest/gtest.h>

namespace tolvane::text {
namespace {

struct Cp936Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class Cp936RoundTrip : public testing::TestWithParam<Cp936Case> {};

TEST_P(Cp936RoundTrip, DecodesAndEncodesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(cp936ToUtf16(c.bytes), c.text);
    EXPECT_EQ(utf16ToCp936(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp936RoundTrip,
                         testing::Values(Cp936Case{"ascii", "notepad.exe=notepad", u"notepad.exe=notepad"},
                                         Cp936Case{"chinese", "\xC5\xE4\xD6\xC3", u"配置"},
                                         Cp936Case{"euro", "\x80", u"€"},
                                         Cp936Case{"mixed", "a\xCF\xD4\xCA\xBE=1", u"a显示=1"},
                                         // A trail byte in the ASCII range ('@' .. '~') stays with its lead.
                                         Cp936Case{"trail_in_ascii_range", "\x81\x40\x81\x5B", u"\u4E02\u4E55"},
                                         Cp936Case{"empty", "", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp936, CharactersTheCodePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(utf16ToCp936(u"a\U0001F600b"), "a?b");  // one mark for the whole surrogate pair
    EXPECT_EQ(utf16ToCp936(u"\u0E01"), "?");
    EXPECT_EQ(utf16ToCp936(std::u16string(1, char16_t(0xD800))), "?");
}

TEST(Cp936, InvalidSequencesDecodeToReplacementCharacters) {
    EXPECT_EQ(cp936ToUtf16("\xFF"), u"\uFFFD");
    EXPECT_EQ(cp936ToUtf16("\x81"), u"\uFFFD");          // lead byte at the end
    EXPECT_EQ(cp936ToUtf16("\x81\x7F"), u"\uFFFD\x7F");  // 0x7F is never a trail byte
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class Utf8Decode : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesUtf16) { EXPECT_EQ(utf8ToUtf16(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Decode,
                         testing::Values(Utf8Case{"ascii", "abc", u"abc"},
                                         Utf8Case{"two_and_three_bytes", "\xC3\xA9\xE9\x85\x8D", u"é配"},
                                         Utf8Case{"supplementary", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                         Utf8Case{"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                                         Utf8Case{"truncated", "a\xE9\x85", u"a\uFFFD"},
                                         Utf8Case{"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD"},
                                         Utf8Case{"stray_continuation", "\x80z", u"\uFFFDz"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, RoundTripsEveryKindOfCharacter) {
    std::u16string text = u"tab\t配置 € \U0001F600 \U00020000 end";
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

// Long texts are converted a block at a time: a character whose bytes straddle the
// end of a block, or a broken sequence there, must come out as anywhere else.
TEST(Utf8, SequencesAcrossBlockEndsDecodeWhole) {
    for (std::size_t ascii = 4080; ascii <= 4100; ++ascii) {
        const std::string bytes =
            std::string(ascii, 'a') + "\xF0\x9F\x98\x80\xE9\x85\x8D\xE9\x85z" + std::string(9000, 'b') + "\xC3\xA9";
        const std::u16string text =
            std::u16string(ascii, u'a') + u"\U0001F600配\uFFFDz" + std::u16string(9000, u'b') + u"é";
        EXPECT_EQ(utf8ToUtf16(bytes), text) << ascii << " ASCII bytes first";
    }
}

}  // namespace
}  // namespace tolvane::text
