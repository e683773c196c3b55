#include <windows.h>
#include <gtest/gtest.h>

#include "temp_directory.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/procutil/win32_shell_services.hpp"

namespace tolvane::win32 {
namespace {

class ShortcutTest : public testing::Test {
protected:
    test_support::TempDirectory temp{u"tolvane-links-"};
    const std::u16string directory = temp.path();
    Win32ShellServices shell;

    void TearDown() override { temp.remove({u"强制显示托盘.lnk", u"x.LNK", u"x.LNK.lnk"}); }
    bool exists(const std::u16string& path) {
        return ::GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
};

TEST_F(ShortcutTest, SavesTheGivenPropertiesAndAppendsLnk) {
    platform::ShortcutProperties shortcut;
    shortcut.linkPath = directory + u"\\强制显示托盘";
    shortcut.targetPath = u"C:\\Program Files\\Tolvane\\Tolvane.exe";
    shortcut.description = u"";
    shortcut.arguments = u"show";
    ASSERT_TRUE(shell.createShortcut(shortcut));
    ASSERT_TRUE(exists(directory + u"\\强制显示托盘.lnk"));

    ShortcutContents contents;
    ASSERT_TRUE(readShortcut(directory + u"\\强制显示托盘.lnk", contents));
    EXPECT_EQ(contents.targetPath, shortcut.targetPath);
    EXPECT_EQ(contents.arguments, u"show");
    EXPECT_EQ(contents.description, u"");
    EXPECT_EQ(contents.workingDirectory, u"");
    EXPECT_EQ(contents.iconFile, u"");
}

TEST_F(ShortcutTest, KeepsAnExistingLnkExtensionInAnyCase) {
    platform::ShortcutProperties shortcut;
    shortcut.linkPath = directory + u"\\x.LNK";
    shortcut.targetPath = u"C:\\windows\\notepad.exe";
    ASSERT_TRUE(shell.createShortcut(shortcut));
    EXPECT_TRUE(exists(directory + u"\\x.LNK"));
    EXPECT_FALSE(exists(directory + u"\\x.LNK.lnk"));
}

TEST_F(ShortcutTest, MissingDirectoryFails) {
    platform::ShortcutProperties shortcut;
    shortcut.linkPath = directory + u"\\missing\\x";
    shortcut.targetPath = u"C:\\windows\\notepad.exe";
    EXPECT_FALSE(shell.createShortcut(shortcut));
}

TEST(ShowInFolder, MissingFileIsRefused) {
    Win32ShellServices shell;
    EXPECT_FALSE(shell.showInFolder(u"C:\\no\\such\\file.exe"));
}

}  // namespace
}  // namespace tolvane::win32
