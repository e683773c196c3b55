#include "core/follow/tracking/app_preset_map.hpp"

#include <gtest/gtest.h>

#include "core/follow/tracking/app_names.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_file_system.hpp"

namespace tolvane::follow {
namespace {

constexpr std::u16string_view kIni = u"C:\\Tolvane\\config.ini";

TEST(AppPresetMap, ReadsTheFileAgainOnlyWhenItChanged) {
    fakes::FakeFileSystem files;
    files.edit(kIni, text::utf16ToCp936(u"[特定应用]\r\nnotepad.exe=notepad\r\nmspaint.exe=画图\r\n"));
    for (const char16_t* preset : {u"notepad", u"画图", u"editor"})
        files.edit(u"C:\\Tolvane\\preset\\" + std::u16string(preset) + u"\\config.json", "{}");
    AppPresetMap map(files, std::u16string(kIni));

    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(map.presetFor(u"notepad.exe"), u"notepad");
        EXPECT_EQ(map.presetFor(u"Notepad.EXE"), u"notepad");
        EXPECT_EQ(map.presetFor(u"mspaint.exe"), u"画图");
        EXPECT_EQ(map.presetFor(u"calc.exe"), u"");
    }
    EXPECT_EQ(files.readCount, 1);

    files.edit(kIni, text::utf16ToCp936(u"[特定应用]\r\nnotepad.exe=editor\r\n"));
    EXPECT_EQ(map.presetFor(u"notepad.exe"), u"editor");
    EXPECT_EQ(map.presetFor(u"mspaint.exe"), u"");
    EXPECT_EQ(files.readCount, 2);

    files.files.erase(std::u16string(kIni));
    EXPECT_EQ(map.presetFor(u"notepad.exe"), u"");
}

TEST(AppPresetMap, ReadsAUtf8FileAsTheSettingsDo) {
    fakes::FakeFileSystem files;
    AppPresetMap map(files, std::u16string(kIni));
    for (const std::string mark : {"\xEF\xBB\xBF", ""}) {
        files.edit(kIni, mark + text::utf16ToUtf8(u"[特定应用]\r\n메모장.exe=메모장\r\n画图.exe=画板\r\n"));
        for (const char16_t* preset : {u"메모장", u"画板"})
            files.edit(u"C:\\Tolvane\\preset\\" + std::u16string(preset) + u"\\config.json", "{}");
        EXPECT_EQ(map.presetFor(u"메모장.exe"), u"메모장");
        EXPECT_EQ(map.presetFor(u"画图.EXE"), u"画板");
    }
}

// A preset deleted while config.ini still maps to it: the loader is asked once (and says what
// is missing), then the application has no preset of its own, until the file or the folder changes.
TEST(AppPresetMap, AMappingToAMissingFolderIsGivenOnce) {
    fakes::FakeFileSystem files;
    files.edit(kIni, text::utf16ToCp936(u"[特定应用]\r\nwordpad.exe=wordpad\r\n"));
    AppPresetMap map(files, std::u16string(kIni));
    EXPECT_EQ(map.presetFor(u"wordpad.exe"), u"wordpad");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(map.presetFor(u"wordpad.exe"), u"");

    files.edit(u"C:\\Tolvane\\preset\\wordpad\\config.json", "{}");
    EXPECT_EQ(map.presetFor(u"wordpad.exe"), u"wordpad");

    files.files.erase(u"C:\\Tolvane\\preset\\wordpad\\config.json");
    files.edit(kIni, text::utf16ToCp936(u"[特定应用]\r\nwordpad.exe=wordpad\r\n; edited\r\n"));
    EXPECT_EQ(map.presetFor(u"wordpad.exe"), u"wordpad");
    EXPECT_EQ(map.presetFor(u"wordpad.exe"), u"");
}

TEST(AppNames, CompareAsWindowsComparesFileNames) {
    struct Case {
        std::u16string_view a, b;
        bool same;
    };
    const Case cases[] = {
        {u"notepad.exe", u"Notepad.exe", true},   {u"EXPLORER.EXE", u"explorer.exe", true},
        {u"Éditeur.exe", u"éditeur.EXE", true},   {u"Блокнот.exe", u"блокнот.exe", true},
        {u"记事本.exe", u"记事本.exe", true},     {u"notepad.exe", u"notepad.ex", false},
        {u"notepad.exe", u"notepad2.exe", false}, {u"", u"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(sameAppName(c.a, c.b), c.same);
    EXPECT_TRUE(listHoldsApp({u"calc.exe", u"NOTEPAD.EXE"}, u"notepad.exe"));
    EXPECT_FALSE(listHoldsApp({}, u"notepad.exe"));
}

}  // namespace
}  // namespace tolvane::follow
