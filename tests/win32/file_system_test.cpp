#include <windows.h>
#include <gtest/gtest.h>

#include "temp_directory.hpp"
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

TEST_F(Win32FileSystemTest, WriteIntoAMissingDirectoryFails) {
    EXPECT_FALSE(files.writeBytes(directory + u"\\missing\\x.ini", "x"));
}

}  // namespace
}  // namespace tolvane::win32
