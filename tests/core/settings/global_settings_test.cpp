#include "core/settings/global_settings.hpp"

#include <gtest/gtest.h>

#include "core/settings/settings_keys.hpp"
#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_file_system.hpp"

namespace tolvane::settings {
namespace {

using text::cp936ToUtf16;
using text::utf16ToCp936;

class GlobalSettingsTest : public testing::Test {
protected:
    const std::u16string dir = u"C:\\Tolvane";
    const std::u16string ini = u"C:\\Tolvane\\config.ini";
    const std::u16string dat = u"C:\\Tolvane\\config.dat";
    fakes::FakeFileSystem files;
    GlobalSettings settings{files, dir};

    void setIni(std::u16string_view text) { files.files[ini] = utf16ToCp936(text); }
    std::u16string iniText() { return cp936ToUtf16(files.files[ini]); }
    std::u16string templateWith(std::u16string_view from, std::u16string_view to) {
        std::u16string t(settingsTemplateText());
        t.replace(t.find(from), from.size(), to);
        return t;
    }
};

TEST_F(GlobalSettingsTest, TemplateIsWrittenOnlyWhenMissing) {
    settings.writeTemplateIfMissing();
    EXPECT_EQ(files.files[ini], settingsTemplateBytes());
    setIni(u"[配置]\r\n");
    settings.writeTemplateIfMissing();
    EXPECT_EQ(iniText(), u"[配置]\r\n");
}

TEST_F(GlobalSettingsTest, MergeOfAnUntouchedFileChangesNothing) {
    files.files[ini] = settingsTemplateBytes();
    int writesBefore = files.writeCount;
    settings.mergeSettingsTemplate();
    EXPECT_EQ(files.files[ini], settingsTemplateBytes());
    EXPECT_EQ(files.files[dat], settingsTemplateBytes());
    EXPECT_EQ(files.writeCount, writesBefore + 1);  // config.dat only
}

TEST_F(GlobalSettingsTest, MergeRestoresDeletedAndEmptiedKeysAndKeepsTheUsersOwn) {
    std::u16string edited = templateWith(u"显示托盘=1\r\n", u"");
    edited = edited.substr(0, edited.find(u"菜单点击音效=")) + u"菜单点击音效=\r\n" +
             edited.substr(edited.find(u"项目点击音效="));
    edited += u"; my comment\r\nmyapp.exe=mine\r\n[我的]\r\nx=1\r\n";
    setIni(edited);

    settings.mergeSettingsTemplate();

    // The emptied key gets its value in place; the deleted one goes to the end of its section.
    std::u16string expected = templateWith(u"显示托盘=1\r\n", u"");
    expected.insert(expected.find(u"\r\n\r\n[特定应用]") + 2, u"显示托盘=1\r\n");
    expected += u"; my comment\r\nmyapp.exe=mine\r\n[我的]\r\nx=1\r\n";
    EXPECT_EQ(iniText(), expected);
}

TEST_F(GlobalSettingsTest, MergeRestoresTheBlacklistAfterItWasEmptied) {
    setIni(templateWith(u"黑名单应用=explorer.exe||Pilvarune-x64.exe", u"黑名单应用="));
    settings.mergeSettingsTemplate();
    EXPECT_EQ(files.files[ini], settingsTemplateBytes());
}

TEST_F(GlobalSettingsTest, MergeRebuildsAMissingSection) {
    setIni(u"[配置]\r\n显示托盘=0\r\n");
    settings.mergeSettingsTemplate();
    EXPECT_EQ(settings.read(keys::kSettingsSection, keys::kShowTray), u"0");
    EXPECT_EQ(settings.read(keys::kAppPresetSection, u"notepad.exe"), u"notepad");
    EXPECT_EQ(settings.read(keys::kSettingsSection, keys::kCover), u"./mini.png");
    // The comment line of the map (it holds "=") is not turned into a key.
    EXPECT_EQ(iniText().find(u"格式"), std::u16string::npos);
}

TEST_F(GlobalSettingsTest, MergeWorksFromAnOlderCopyWhenConfigDatCannotBeWritten) {
    files.readOnly.insert(dat);
    setIni(u"");
    settings.mergeSettingsTemplate();
    EXPECT_EQ(iniText(), u"");  // no copy: nothing to merge from
    files.files[dat] = utf16ToCp936(u"[配置]\r\n执行延迟=300\r\n");
    settings.mergeSettingsTemplate();
    EXPECT_EQ(iniText(), u"[配置]\r\n执行延迟=300\r\n");
}

TEST_F(GlobalSettingsTest, ListsComeFromTheFile) {
    setIni(templateWith(u"白名单模式=0", u"白名单模式=1") + u"Krita.exe=krita");
    GlobalLists lists = settings.loadGlobalLists();
    EXPECT_EQ(lists.blacklist, (TextList{u"explorer.exe", u"Pilvarune-x64.exe"}));
    EXPECT_TRUE(lists.whitelistMode);
    EXPECT_EQ(lists.whitelist, (TextList{u"sai2.exe", u"notepad.exe"}));
    EXPECT_EQ(lists.appPresetKeys,
              (TextList{u"; 格式:  执行文件名", u"notepad.exe", u"sai2.exe", u"sai.exe", u"Photoshop.exe", u"krita.exe",
                        u"gimp-2.10.exe", u"gimp-3.0.exe", u"Krita.exe", u"krita"}));
}

TEST_F(GlobalSettingsTest, MissingFileGivesEmptyListsAndDefaults) {
    GlobalLists lists = settings.loadGlobalLists();
    EXPECT_TRUE(lists.blacklist.empty());
    EXPECT_FALSE(lists.whitelistMode);
    EXPECT_TRUE(lists.appPresetKeys.empty());
    EXPECT_EQ(settings.read(keys::kSettingsSection, keys::kShowTray, u"1"), u"1");
}

TEST_F(GlobalSettingsTest, WhitelistModeNeedsExactlyOne) {
    setIni(u"[配置]\r\n白名单模式=yes\r\n");
    EXPECT_FALSE(settings.loadGlobalLists().whitelistMode);
}

TEST_F(GlobalSettingsTest, ExclusionAddsAndRemovesAndWritesTheList) {
    files.files[ini] = settingsTemplateBytes();
    TextList blacklist{u"explorer.exe"};

    EXPECT_EQ(settings.applyExclusion(blacklist, u"notepad.exe", true), ConfigWrite::Written);
    EXPECT_EQ(blacklist, (TextList{u"explorer.exe", u"Pilvarune-x64.exe", u"notepad.exe"}));
    EXPECT_EQ(settings.read(keys::kSettingsSection, keys::kBlacklist), u"explorer.exe||Pilvarune-x64.exe||notepad.exe");

    int writes = files.writeCount;
    EXPECT_EQ(settings.applyExclusion(blacklist, u"notepad.exe", true), ConfigWrite::Written);   // already listed
    EXPECT_EQ(settings.applyExclusion(blacklist, u"mspaint.exe", false), ConfigWrite::Written);  // not listed
    EXPECT_EQ(files.writeCount, writes);

    for (const char16_t* app : {u"explorer.exe", u"Pilvarune-x64.exe", u"notepad.exe"})
        EXPECT_EQ(settings.applyExclusion(blacklist, app, false), ConfigWrite::Written);
    EXPECT_TRUE(blacklist.empty());
    EXPECT_EQ(settings.read(keys::kSettingsSection, keys::kBlacklist, u"missing"), u"");
}

TEST_F(GlobalSettingsTest, ExclusionKeepsEntriesAddedByHandSinceTheListsWereRead) {
    setIni(u"[配置]\r\n黑名单应用=explorer.exe\r\n");
    TextList blacklist = settings.loadGlobalLists().blacklist;
    files.edit(ini, utf16ToCp936(u"[配置]\r\n黑名单应用=explorer.exe||画图.exe\r\n"));  // "配置 ▸ 编辑"

    EXPECT_EQ(settings.applyExclusion(blacklist, u"notepad.exe", true), ConfigWrite::Written);
    EXPECT_EQ(iniText(), u"[配置]\r\n黑名单应用=explorer.exe||画图.exe||notepad.exe\r\n");
    EXPECT_EQ(blacklist, (TextList{u"explorer.exe", u"画图.exe", u"notepad.exe"}));

    files.edit(ini, utf16ToCp936(u"[配置]\r\n黑名单应用=画图.exe||notepad.exe||sai.exe\r\n"));
    EXPECT_EQ(settings.applyExclusion(blacklist, u"notepad.exe", false), ConfigWrite::Written);
    EXPECT_EQ(iniText(), u"[配置]\r\n黑名单应用=画图.exe||sai.exe\r\n");
    EXPECT_EQ(blacklist, (TextList{u"画图.exe", u"sai.exe"}));
}

// A config.ini that cannot be read is never written (that would keep only the changed key),
// and one that cannot be replaced is left as it was; either way the list in memory stays.
TEST_F(GlobalSettingsTest, WritesRefuseAnUnreadableFileAndReportAFailedOne) {
    struct Case {
        const char* name;
        bool unreadable;
        ConfigWrite expected;
    };
    const std::u16string original = templateWith(u"白名单模式=0", u"白名单模式=1");
    for (const Case& c :
         {Case{"unreadable", true, ConfigWrite::Unreadable}, Case{"held_open", false, ConfigWrite::Failed}}) {
        SCOPED_TRACE(c.name);
        setIni(original);
        if (c.unreadable)
            files.unreadable.insert(ini);
        else
            files.readOnly.insert(ini);

        TextList blacklist{u"explorer.exe"};
        EXPECT_EQ(settings.applyExclusion(blacklist, u"notepad.exe", true), c.expected);
        EXPECT_EQ(blacklist, (TextList{u"explorer.exe"}));
        EXPECT_EQ(settings.write(keys::kAppPresetSection, u"wordpad.exe", u"wordpad"), c.expected);
        EXPECT_EQ(settings.removeMappingsTo(u"notepad"), c.expected);
        if (c.unreadable) EXPECT_EQ(settings.mergeSettingsTemplate(), ConfigWrite::Unreadable);
        EXPECT_EQ(iniText(), original);

        files.unreadable.clear();
        files.readOnly.clear();
    }
}

TEST_F(GlobalSettingsTest, AMissingFileIsWrittenWithTheOneKey) {
    EXPECT_EQ(settings.write(keys::kAppPresetSection, u"wordpad.exe", u"wordpad"), ConfigWrite::Written);
    EXPECT_EQ(iniText(), u"[特定应用]\r\nwordpad.exe=wordpad\r\n");
}

TEST_F(GlobalSettingsTest, RemovingAPresetsMappingsKeepsTheOthers) {
    setIni(
        u"[特定应用]\r\n; 格式: 执行文件名=配置名称\r\nwordpad.exe=wordpad\r\nnotepad.exe=notepad\r\n"
        u"write.exe = WordPad\r\n");
    EXPECT_EQ(settings.appsMappedTo(u"wordpad"), (TextList{u"wordpad.exe", u"write.exe "}));
    EXPECT_EQ(settings.removeMappingsTo(u"wordpad"), ConfigWrite::Written);
    EXPECT_EQ(iniText(), u"[特定应用]\r\n; 格式: 执行文件名=配置名称\r\nnotepad.exe=notepad\r\n");
}

TEST(ConfigWriteNoticeTest, NamesTheFileForEveryFailure) {
    EXPECT_EQ(configWriteNotice(ConfigWrite::Written, u"C:\\T\\config.ini"), u"");
    for (ConfigWrite result : {ConfigWrite::Unreadable, ConfigWrite::Unencodable, ConfigWrite::Failed})
        EXPECT_NE(configWriteNotice(result, u"C:\\T\\config.ini").find(u"C:\\T\\config.ini"), std::u16string::npos);
}

}  // namespace
}  // namespace tolvane::settings
