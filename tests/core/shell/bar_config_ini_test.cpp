// What the bar does with config.ini when it writes it: "排除" and "新建配置" keep the file
// whole in its encoding, keep what the user edited meanwhile, and say when nothing was stored.
#include <gtest/gtest.h>

#include "bar_fixture.hpp"
#include "core/settings/ini_encoding.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/shell/app_preset_creation.hpp"

namespace tolvane::shell {
namespace {

const std::string kMark(settings::kUtf8Mark);

class BarConfigIniTest : public BarTest {
protected:
    const std::u16string ini = dir + u"\\config.ini";

    void exclude() {
        menus.answer = BarCommand::ExcludeApp;
        bar.openContextMenu();
    }
    bool excludedMark() {
        bar.openContextMenu();
        return menus.contextMenus.back().excluded;
    }
};

TEST_F(BarConfigIniTest, ExclusionKeepsAUtf8FileAndTheEntriesAddedByHand) {
    start();
    ticks(1);
    // Saved by Notepad as UTF-8 after start, with an entry of the user's own.
    const std::u16string edited =
        u"[配置]\r\n黑名单应用=explorer.exe||画图.exe\r\n[特定应用]\r\nnotepad.exe=notepad\r\n";
    files.edit(ini, kMark + text::utf16ToUtf8(edited));

    exclude();
    EXPECT_EQ(files.files.at(ini),
              kMark + text::utf16ToUtf8(u"[配置]\r\n黑名单应用=explorer.exe||画图.exe||notepad.exe\r\n[特定应用]\r\n"
                                        u"notepad.exe=notepad\r\n"));
    EXPECT_EQ(state.startup.lists.blacklist, (settings::TextList{u"explorer.exe", u"画图.exe", u"notepad.exe"}));
    EXPECT_TRUE(view.notices.empty());
    window.shown = true;
    ticks(1);
    EXPECT_FALSE(window.shown);

    // Taken out again, the file is still UTF-8 and the user's entry stays.
    exclude();
    EXPECT_EQ(files.files.at(ini), kMark + text::utf16ToUtf8(edited));
    EXPECT_FALSE(excludedMark());
}

// An exclusion that is not stored does not hide the bar, and the user is told which file.
TEST_F(BarConfigIniTest, AnExclusionThatCouldNotBeStoredSaysSoAndKeepsTheBar) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"held_open", [this] { files.readOnly.insert(ini); }},
        {"unreadable", [this] { files.unreadable.insert(ini); }},
    };
    start();
    ticks(1);
    const std::string before = files.files.at(ini);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.notices.clear();
        c.spoil();
        exclude();
        EXPECT_EQ(files.files.at(ini), before);
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_NE(view.notices[0].find(ini), std::u16string::npos);
        EXPECT_EQ(settings::findInList(state.startup.lists.blacklist, u"notepad.exe"), -1);
        window.shown = true;
        ticks(1);
        EXPECT_TRUE(window.shown);
        EXPECT_FALSE(excludedMark());
        files.readOnly.clear();
        files.unreadable.clear();
    }
}

// The tray lists the excluded applications; one chosen there has its bar back, and the file
// no longer excludes it.
TEST_F(BarConfigIniTest, TheTrayGivesTheBarBackToAnExcludedApplication) {
    start();
    ticks(1);
    exclude();
    window.shown = true;
    ticks(1);
    ASSERT_FALSE(window.shown);

    bar.trayMenuRequested();
    const std::vector<std::u16string> excluded{u"explorer.exe", u"Pilvarune-x64.exe", u"notepad.exe"};
    EXPECT_EQ(menus.trayMenus.back().excludedApps, excluded);
    menus.answer = BarCommand::IncludeApp;
    menus.answerApp = u"notepad.exe";
    bar.trayMenuRequested();
    EXPECT_EQ(settings.read(settings::keys::kSettingsSection, settings::keys::kBlacklist),
              u"explorer.exe||Pilvarune-x64.exe");
    ticks(1);
    EXPECT_TRUE(window.shown);
    EXPECT_TRUE(view.notices.empty());

    // Not stored, it stays excluded and the user is told.
    exclude();
    files.readOnly.insert(ini);
    menus.answer = BarCommand::IncludeApp;
    menus.answerApp = u"notepad.exe";
    bar.trayMenuRequested();
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_NE(view.notices[0].find(ini), std::u16string::npos);
    window.shown = true;
    ticks(1);
    EXPECT_FALSE(window.shown);
}

// wordpad mapped to a preset deleted by hand: in front after notepad, it gets default instead
// of keeping notepad's preset, and the loader's message about the missing preset comes once.
TEST_F(BarConfigIniTest, AMappingToADeletedPresetShowsDefaultWithOneMessage) {
    files.edit(ini, text::utf16ToCp936(u"[配置]\r\n[特定应用]\r\nnotepad.exe=notepad\r\nwordpad.exe=wordpad\r\n"));
    start();
    ticks(1);
    ASSERT_EQ(state.shown.activePreset, u"notepad");

    const WindowId wordpad{0x2000};
    processes.processes.push_back({u"wordpad.exe", ProcessId{99}});
    desktop.windows[wordpad] = {ProcessId{99}, u"Document", u"", {100, 100, 800, 600}};
    desktop.foreground = wordpad;
    ticks(10);
    EXPECT_EQ(state.shown.activePreset, u"default");
    EXPECT_EQ(dialogs.messages.size() + view.notices.size(), 1u);
}

TEST(AppPresetCreationTest, AKoreanProgramGetsItsNameInAUtf8FileAndADescriptionOfItsOwn) {
    fakes::FakeFileSystem files;
    settings::GlobalSettings settings(files, u"C:\\Tolvane");
    files.edit(u"C:\\Tolvane\\preset\\default\\config.json", "{}");
    files.edit(u"C:\\Tolvane\\preset\\default\\desc.txt", text::utf16ToUtf8(u"默认预设"));
    settings.writeTemplateIfMissing();

    const AppPresetResult result = createAppPreset(files, settings, u"메모장.exe");
    EXPECT_EQ(result.outcome, AppPresetCreation::Created);
    const std::string& bytes = files.files.at(settings.configIniPath());
    ASSERT_TRUE(bytes.starts_with(kMark));
    EXPECT_TRUE(settings::isValidUtf8(bytes.substr(kMark.size())));
    EXPECT_EQ(settings.read(settings::keys::kAppPresetSection, u"메모장.exe"), u"메모장");
    EXPECT_EQ(settings.loadGlobalLists().blacklist, (settings::TextList{u"explorer.exe", u"Pilvarune-x64.exe"}));
    const std::u16string description = text::utf8ToUtf16(files.files.at(u"C:\\Tolvane\\preset\\메모장\\desc.txt"));
    EXPECT_NE(description.find(u"메모장.exe"), std::u16string::npos);
    EXPECT_EQ(description.find(u"默认预设"), std::u16string::npos);
    EXPECT_EQ(files.files.at(u"C:\\Tolvane\\preset\\default\\desc.txt"), text::utf16ToUtf8(u"默认预设"));

    // The mapping that could not be stored is named with its file and the reason.
    files.readOnly.insert(settings.configIniPath());
    const AppPresetResult failed = createAppPreset(files, settings, u"写字板.exe");
    EXPECT_EQ(failed.outcome, AppPresetCreation::MappingFailed);
    EXPECT_NE(appPresetNotice(failed).find(settings.configIniPath()), std::u16string::npos);
}

}  // namespace
}  // namespace tolvane::shell
