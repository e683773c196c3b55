#include "core/settings/ini_file.hpp"

#include <gtest/gtest.h>

namespace tolvane::settings {
namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::string defaultValue;
    std::string expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValue) {
    const auto& c = GetParam();
    EXPECT_EQ(iniReadValue(c.file, c.section, c.key, c.defaultValue), c.expected);
}

const std::string kSample =
    "[App]\r\n"
    "Name=first\r\n"
    "  Spaced  =  padded value  \r\n"
    "Quoted=\"in quotes\"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "; comment=not a key of interest\r\n"
    "no equals sign\r\n"
    "Name=second\r\n"
    "[Other]\r\n"
    "Name=other\n"
    "Unix=lf only\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"plain", kSample, "App", "Name", "", "first"},
        ReadCase{"case_insensitive_names", kSample, "aPP", "nAME", "", "first"},
        ReadCase{"blanks_trimmed", kSample, "App", "Spaced", "", "padded value"},
        ReadCase{"double_quotes_removed", kSample, "App", "Quoted", "", "in quotes"},
        ReadCase{"single_quotes_removed", kSample, "App", "Single", "", "x"},
        ReadCase{"unmatched_quote_kept", kSample, "App", "Half", "", "\"open"},
        ReadCase{"empty_value_is_not_missing", kSample, "App", "Empty", "dflt", ""},
        ReadCase{"missing_key_gives_default", kSample, "App", "Nope", "dflt", "dflt"},
        ReadCase{"missing_section_gives_default", kSample, "Nope", "Name", "dflt", "dflt"},
        ReadCase{"other_section", kSample, "Other", "Name", "", "other"},
        ReadCase{"lf_line_ends", kSample, "Other", "Unix", "", "lf only"},
        ReadCase{"empty_section_name", kSample, "", "Name", "dflt", ""},
        ReadCase{"empty_key_name", kSample, "App", "", "dflt", ""},
        ReadCase{"empty_file", "", "App", "Name", "dflt", "dflt"},
        ReadCase{"key_before_any_section", "Name=x\r\n[App]\r\n", "App", "Name", "d", "d"},
        ReadCase{"leading_blanks_before_header", "  [App]\r\nk=v\r\n", "App", "k", "", "v"},
        ReadCase{"text_ends_at_zero_byte", std::string("[App]\r\nk=v\r\n\0[B]\r\nk=w\r\n", 24), "B", "k", "d", "d"},
        // 0x5D (']') as the second byte of a double-byte character does not end the name.
        ReadCase{"double_byte_section_name", "[\x81\x5D\xC5\xE4]\r\nk=v\r\n", "\x81\x5D\xC5\xE4", "k", "", "v"},
        // Second bytes are compared exactly, never folded: 0x81 0x41 differs from 0x81 0x61.
        ReadCase{"double_byte_not_case_folded", "[S]\r\n\x81\x41=v\r\n", "S", "\x81\x61", "d", "d"},
        ReadCase{"chinese_key", "[\xC5\xE4\xD6\xC3]\r\n\xCF\xD4\xCA\xBE=1\r\n", "\xC5\xE4\xD6\xC3", "\xCF\xD4\xCA\xBE",
                 "", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniRead, ValuesAreCutAtTheProfileLimit) {
    std::string file = "[S]\r\nk=" + std::string(20000, 'a') + "\r\n";
    EXPECT_EQ(iniReadValue(file, "S", "k").size(), kIniValueLimit);
}

struct WriteCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, PlacesTheKey) {
    const auto& c = GetParam();
    EXPECT_EQ(iniWriteValue(c.before, c.section, c.key, c.value), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        WriteCase{"replaces_in_place", "[A]\r\nk=1\r\nj=2\r\n", "a", "K", "9", "[A]\r\nk=9\r\nj=2\r\n"},
        WriteCase{"new_key_after_last_line_of_section", "[A]\r\nk=1\r\n\r\n[B]\r\nx=1\r\n", "A", "n", "2",
                  "[A]\r\nk=1\r\nn=2\r\n\r\n[B]\r\nx=1\r\n"},
        WriteCase{"new_key_in_empty_section", "[A]\r\n\r\n[B]\r\n", "A", "n", "2", "[A]\r\nn=2\r\n\r\n[B]\r\n"},
        WriteCase{"new_key_in_last_section", "[A]\r\nk=1\r\n", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
        WriteCase{"new_key_when_last_line_has_no_break", "[A]\r\nk=1", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
        WriteCase{"new_section_at_end", "[A]\r\nk=1\r\n", "B", "n", "2", "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        WriteCase{"new_section_after_unterminated_line", "[A]\r\nk=1", "B", "n", "2", "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        WriteCase{"new_file", "", "B", "n", "2", "[B]\r\nn=2\r\n"},
        // A last line ended by a lone CR only needs its LF; another CR would join its value.
        WriteCase{"new_key_when_last_line_ends_with_cr", "[A]\r\nk=1\r", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
        WriteCase{"new_section_when_last_line_ends_with_cr", "[A]\r\nk=1\r", "B", "n", "2",
                  "[A]\r\nk=1\r\n[B]\r\nn=2\r\n"},
        // Reading stops at a zero byte: the key is written before it, the rest kept after it.
        WriteCase{"new_section_before_zero_byte", "[A]\r\nk=1\r\n\0[S]\r\nk=2\r\n"s, "S", "k", "3",
                  "[A]\r\nk=1\r\n[S]\r\nk=3\r\n\0[S]\r\nk=2\r\n"s},
        WriteCase{"new_key_before_zero_byte", "[A]\r\nk=1\0x=2"s, "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n\0x=2"s},
        WriteCase{"empty_value", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        WriteCase{"comments_and_order_kept", "; top\r\n[A]\r\n; note\r\nb=1\r\na=2\r\n", "A", "c", "3",
                  "; top\r\n[A]\r\n; note\r\nb=1\r\na=2\r\nc=3\r\n"},
        WriteCase{"empty_key_changes_nothing", "[A]\r\n", "A", "", "v", "[A]\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniWrite, WhatIsWrittenReadsBack) {
    std::string file;
    file = iniWriteValue(file, "\xC5\xE4\xD6\xC3", "\xCF\xD4\xCA\xBE", "1");
    file = iniWriteValue(file, "\xC5\xE4\xD6\xC3", "list", "a||b");
    EXPECT_EQ(iniReadValue(file, "\xC5\xE4\xD6\xC3", "\xCF\xD4\xCA\xBE"), "1");
    EXPECT_EQ(iniReadValue(file, "\xC5\xE4\xD6\xC3", "LIST"), "a||b");
}

}  // namespace
}  // namespace tolvane::settings
