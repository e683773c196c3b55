#include "core/settings/section_scan.hpp"

#include <gtest/gtest.h>

#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::settings {
namespace {

using text::utf16ToCp936;

TEST(SectionNames, OfTheTemplate) {
    EXPECT_EQ(sectionNames(settingsTemplateBytes()), (TextList{u"配置", u"特定应用"}));
}

TEST(SectionNames, FollowsTheLineRules) {
    std::string file = "[a]\r\n [indented]\r\n[no close\r\n[b]x\r\n[a]\r\n[p|q]\n[]";
    // Duplicates stay, "|" splits a name, an empty last name is dropped.
    EXPECT_EQ(sectionNames(file), (TextList{u"a", u"b", u"a", u"p", u"q"}));
    EXPECT_TRUE(sectionNames("").empty());
}

struct KeyNamesCase {
    const char* name;
    std::u16string file;
    std::u16string section;
    TextList expected;
};

class SectionKeyNames : public testing::TestWithParam<KeyNamesCase> {};

TEST_P(SectionKeyNames, FollowsTheScanRules) {
    const auto& c = GetParam();
    EXPECT_EQ(sectionKeyNames(utf16ToCp936(c.file), c.section), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionKeyNames,
    testing::Values(KeyNamesCase{"template_app_map",
                                 std::u16string(settingsTemplateText()),
                                 u"特定应用",
                                 {u"; 格式:  执行文件名", u"notepad.exe", u"sai2.exe", u"sai.exe", u"Photoshop.exe",
                                  u"krita.exe", u"gimp-2.10.exe", u"gimp-3.0.exe"}},
                    KeyNamesCase{"template_settings",
                                 std::u16string(settingsTemplateText()),
                                 u"配置",
                                 {u"显示托盘", u"执行延迟", u"菜单点击音效", u"项目点击音效", u"; 白名单 ",
                                  u"白名单模式", u"白名单应用", u"; 黑名单 ", u"黑名单应用", u"迷你模式", u"封面"}},
                    KeyNamesCase{"no_line_break_at_end_adds_last_value",
                                 u"[特定应用]\r\nnotepad.exe=notepad\r\nsai.exe=sai",
                                 u"特定应用",
                                 {u"notepad.exe", u"sai.exe", u"sai"}},
                    KeyNamesCase{"value_holding_equals", u"[s]\r\nk=a=b\r\n", u"s", {u"k", u"a"}},
                    KeyNamesCase{"blanks_kept_in_names", u"[s]\r\n key =v\r\n", u"s", {u" key "}},
                    KeyNamesCase{"section_not_found", u"[s]\r\nk=v\r\n", u"S", {}},
                    KeyNamesCase{"no_equals_in_body", u"[s]\r\njust text\r\n[t]\r\nk=v\r\n", u"s", {}},
                    KeyNamesCase{"stops_at_next_section", u"[s]\r\na=1\r\n[t]\r\nb=2\r\n", u"s", {u"a"}},
                    KeyNamesCase{"middle_section_without_final_break", u"[s]\r\na=1\r\n[t]\r\nb=2", u"s", {u"a"}},
                    KeyNamesCase{"empty_name_in_the_middle_stays", u"[s]\r\n=1\r\nb=2\r\n", u"s", {u"", u"b"}},
                    // As many editors save it: lines ended by LF alone read as if ended by CR LF.
                    KeyNamesCase{"lines_ended_by_lf_alone",
                                 u"[配置]\n显示托盘=1\n[特定应用]\nnotepad.exe=notepad\nkrita.exe=krita\n",
                                 u"特定应用",
                                 {u"notepad.exe", u"krita.exe"}},
                    KeyNamesCase{"line_ends_mixed", u"[s]\r\na=1\nb=2\r\nc=3\n", u"s", {u"a", u"b", u"c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionKeyNamesFile, EmptyFileGivesNothing) { EXPECT_TRUE(sectionKeyNames("", u"s").empty()); }

}  // namespace
}  // namespace tolvane::settings
