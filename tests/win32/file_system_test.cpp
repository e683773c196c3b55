#include <windows.h>
#include <gtest/gtest.h>

#include "temp_directory.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/files/win32_file_system.hpp"

namespace tolvane::win32 {
namespace {

class Win32FileSystemTest : public testing::Test {
protected:
    test_support::TempDirectory temp{u"tolvane-files-"};
    const std::u16string directory = temp.path();
    Win32FileSystem files;

    void TearDown() override { temp.remove({u"配置.ini", u"配置.ini.tmp~"}); }
};

TEST_F(Win32FileSystemTest, WritesReadsAndReplacesWholeFiles) {
    std::u16string path = directory + u"\\配置.ini";
    EXPECT_FALSE(files.exists(path));
    EXPECT_FALSE(files.readBytes(path).has_value());

    std::string bytes("a\r\n\0\xC5\xE4", 6);
    ASSERT_TRUE(files.writeBytes(path, bytes));
    EXPECT_TRUE(files.exists(path));
    EXPECT_EQ(files.readBytes(path), bytes);

    ASSERT_TRUE(files.writeBytes(path, "short"));
    EXPECT_EQ(files.readBytes(path), "short");
    EXPECT_FALSE(files.exists(path + u".tmp~"));  // no temporary file is left behind
    EXPECT_TRUE(files.exists(directory));
}

TEST_F(Win32FileSystemTest, StampTellsVersionsApartAndIsMissingForNoFile) {
    std::u16string path = directory + u"\\配置.ini";
    EXPECT_FALSE(files.fileStamp(path).has_value());
    EXPECT_FALSE(files.fileStamp(directory).has_value());  // a folder is no file

    ASSERT_TRUE(files.writeBytes(path, "first"));
    auto first = files.fileStamp(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size, 5u);
    EXPECT_EQ(files.fileStamp(path), first);  // reading the stamp changes nothing

    ASSERT_TRUE(files.writeBytes(path, "second"));
    auto second = files.fileStamp(path);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->size, 6u);
    EXPECT_NE(second, first);
}

TEST_F(Win32FileSystemTest, AReplaceThatFailsLeavesTheOldFileIntact) {
    std::u16string path = directory + u"\\配置.ini";
    ASSERT_TRUE(files.writeBytes(path, "old content"));
    {
        // Another program holds the file open and lets nobody delete or rename it.
        FileHandle holder(::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(files.writeBytes(path, "new"));
        EXPECT_FALSE(files.exists(path + u".tmp~"));
    }
    EXPECT_EQ(files.readBytes(path), "old content");
    EXPECT_TRUE(files.writeBytes(path, "new"));  // the next write tries again
    EXPECT_EQ(files.readBytes(path), "new");
}

TEST_F(Win32FileSystemTest, WriteIntoAMissingDirectoryFails) {
    EXPECT_FALSE(files.writeBytes(directory + u"\\missing\\x.ini", "x"));
}

TEST_F(Win32FileSystemTest, CreateFolderMakesItOnceAndRefusesAFileInTheWay) {
    const std::u16string folder = directory + u"\\图标";
    EXPECT_TRUE(files.createFolder(folder));
    EXPECT_TRUE(files.exists(folder));
    EXPECT_TRUE(files.createFolder(folder)) << "an existing folder is what was asked for";
    EXPECT_FALSE(files.createFolder(folder + u"\\a\\b")) << "the parent is missing";
    ::RemoveDirectoryW(toWide(folder).c_str());

    ASSERT_TRUE(files.writeBytes(temp.file(u"配置.ini"), "x"));
    EXPECT_FALSE(files.createFolder(temp.file(u"配置.ini")));
}

}  // namespace
}  // namespace tolvane::win32
