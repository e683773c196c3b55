#include "core/settings_window/autostart.hpp"

#include <gtest/gtest.h>

#include "fakes/fake_file_system.hpp"
#include "fakes/fake_shell_services.hpp"

namespace tolvane::settings_window {
namespace {

constexpr char16_t kStartup[] = u"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";

TEST(AutostartLinkName, IsTheExeNameAndTheDigestOfTheDirectorysCodePage936Bytes) {
    EXPECT_EQ(autostartLinkName({u"Tolvane.exe", u"C:\\Program Files\\Tolvane"}),
              u"Tolvane.exe_3f5e7ffafeb8e625698b8fd305e2c36d.lnk");
    // 工具 is B9A4 BEDF in code page 936; its UTF-8 or UTF-16 bytes would give another name.
    EXPECT_EQ(autostartLinkName({u"Tolvane.exe", u"D:\\工具\\Tolvane"}),
              u"Tolvane.exe_568944777823957606daa9700de340e0.lnk");
    // The directory is digested without a trailing backslash, however it was given.
    EXPECT_EQ(autostartLinkName({u"Tolvane.exe", u"D:\\工具\\Tolvane\\"}),
              autostartLinkName({u"Tolvane.exe", u"D:\\工具\\Tolvane"}));
    EXPECT_EQ(autostartLinkName({u"T.exe", u"C:\\"}), u"T.exe_d7aa32b0c582222819b91c8e0ccca765.lnk");
}

class AutostartTest : public testing::Test {
protected:
    fakes::FakeFileSystem files;
    fakes::FakeShellServices shell{&files};
    Autostart here{shell, files, {u"Tolvane.exe", u"D:\\Tolvane"}};
    Autostart elsewhere{shell, files, {u"Tolvane.exe", u"C:\\Program Files\\Tolvane"}};
};

TEST_F(AutostartTest, CreatesAShortcutToTheProgramInTheStartupFolderAndRemovesIt) {
    ASSERT_EQ(here.linkPath(), std::u16string(kStartup) + u"\\Tolvane.exe_7325e2544dc5ddc23247cc016ad46006.lnk");
    EXPECT_FALSE(here.enabled());
    EXPECT_EQ(here.toggle(), AutostartChange::Created);
    EXPECT_TRUE(here.enabled());
    ASSERT_EQ(shell.shortcuts.size(), 1u);
    const platform::ShortcutProperties& made = shell.shortcuts[0];
    EXPECT_EQ(made.linkPath, *here.linkPath());
    EXPECT_EQ(made.targetPath, u"D:\\Tolvane\\Tolvane.exe");
    EXPECT_EQ(made.description, u"Tolvane");
    EXPECT_FALSE(made.arguments || made.hotkey || made.workingDirectory || made.iconFile);
    EXPECT_EQ(made.windowStyle, 0);

    EXPECT_EQ(here.toggle(), AutostartChange::Removed);
    EXPECT_EQ(shell.removed, std::vector{*here.linkPath()});
    EXPECT_FALSE(here.enabled());
    EXPECT_EQ(shell.shortcuts.size(), 1u);
}

TEST_F(AutostartTest, EachCopyFindsOnlyItsOwnShortcut) {
    ASSERT_NE(here.linkPath(), elsewhere.linkPath());
    ASSERT_EQ(elsewhere.toggle(), AutostartChange::Created);
    EXPECT_TRUE(elsewhere.enabled());
    EXPECT_FALSE(here.enabled());
    EXPECT_EQ(here.toggle(), AutostartChange::Created);  // its own, beside the other copy's
    EXPECT_EQ(files.files.size(), 2u);
}

TEST_F(AutostartTest, AStartupFolderWithATrailingBackslashGetsNoSecondOne) {
    shell.startup = std::u16string(kStartup) + u"\\";
    EXPECT_EQ(here.linkPath(), std::u16string(kStartup) + u"\\Tolvane.exe_7325e2544dc5ddc23247cc016ad46006.lnk");
}

TEST_F(AutostartTest, AnUnknownStartupFolderIsNeitherSearchedNorWritten) {
    for (const auto& unknown : {std::optional<std::u16string>{}, std::optional<std::u16string>{u""}}) {
        shell.startup = unknown;
        EXPECT_EQ(here.linkPath(), std::nullopt);
        EXPECT_FALSE(here.enabled());
        EXPECT_EQ(here.toggle(), AutostartChange::NoStartupFolder);
    }
    EXPECT_TRUE(shell.shortcuts.empty());
    EXPECT_TRUE(files.files.empty());
}

TEST_F(AutostartTest, FailuresOfTheShellAreReported) {
    shell.succeeds = false;
    EXPECT_EQ(here.toggle(), AutostartChange::CreateFailed);
    EXPECT_FALSE(here.enabled());

    shell.succeeds = true;
    ASSERT_EQ(here.toggle(), AutostartChange::Created);
    shell.removeSucceeds = false;
    EXPECT_EQ(here.toggle(), AutostartChange::RemoveFailed);
    EXPECT_TRUE(here.enabled());
}

}  // namespace
}  // namespace tolvane::settings_window
