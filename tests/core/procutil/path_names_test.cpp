#include "core/procutil/path_names.hpp"

#include <gtest/gtest.h>

namespace tolvane::procutil {
namespace {

struct FileNameCase {
    const char* name;
    std::u16string path;
    std::u16string withExtension;
    std::u16string withoutExtension;
};

class FileNameOfPath : public testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameOfPath, TakesTheLastComponent) {
    const auto& c = GetParam();
    EXPECT_EQ(fileNameOfPath(c.path, true), c.withExtension);
    EXPECT_EQ(fileNameOfPath(c.path, false), c.withoutExtension);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNameOfPath,
                         testing::Values(FileNameCase{"full_path", u"C:\\dir\\app.exe", u"app.exe", u"app"},
                                         FileNameCase{"no_dot", u"C:\\dir\\README", u"README", u"README"},
                                         FileNameCase{"two_dots", u"C:\\a\\x.tar.gz", u"x.tar.gz", u"x.tar"},
                                         FileNameCase{"directory_path", u"C:\\dir\\", u"", u""},
                                         FileNameCase{"forward_slashes", u"C:/dir/app.exe", u"app.exe", u"app"},
                                         FileNameCase{"drive_relative", u"C:app.exe", u"app.exe", u"app"},
                                         FileNameCase{"bare_name", u"app.exe", u"app.exe", u"app"},
                                         FileNameCase{"blank_after_dot", u"C:\\a\\my.app v2", u"my.app v2",
                                                      u"my.app v2"},
                                         FileNameCase{"chinese", u"D:\\工具\\画图.exe", u"画图.exe", u"画图"},
                                         FileNameCase{"empty", u"", u"", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WithLinkExtension, AppendsOnlyWhenMissing) {
    EXPECT_EQ(withLinkExtension(u"C:\\t\\x"), u"C:\\t\\x.lnk");
    EXPECT_EQ(withLinkExtension(u"C:\\t\\x.LNK"), u"C:\\t\\x.LNK");
    EXPECT_EQ(withLinkExtension(u"C:\\t\\x.lnk"), u"C:\\t\\x.lnk");
    EXPECT_EQ(withLinkExtension(u"lnk"), u"lnk.lnk");
}

TEST(DirectoryOfPath, DropsTheLastComponent) {
    EXPECT_EQ(directoryOfPath(u"C:\\Tolvane\\Tolvane.exe"), u"C:\\Tolvane");
    EXPECT_EQ(directoryOfPath(u"Tolvane.exe"), u"");
}

}  // namespace
}  // namespace tolvane::procutil
