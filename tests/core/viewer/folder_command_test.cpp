#include "core/viewer/folder_command.hpp"

#include <gtest/gtest.h>

namespace tolvane::viewer {
namespace {

TEST(ExplorerSelectArguments, QuoteTheWholePath) {
    EXPECT_EQ(explorerSelectArguments(u"C:\\windows\\notepad.exe"), u"/select,\"C:\\windows\\notepad.exe\"");
    EXPECT_EQ(explorerSelectArguments(u"D:\\程序 目录\\a,b;c.exe"), u"/select,\"D:\\程序 目录\\a,b;c.exe\"");
    EXPECT_EQ(explorerSelectArguments(u"\\\\server\\share\\tool.exe"), u"/select,\"\\\\server\\share\\tool.exe\"");
}

class NotOneFile : public testing::TestWithParam<std::u16string> {};

TEST_P(NotOneFile, GivesNoCommand) { EXPECT_EQ(explorerSelectArguments(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Paths, NotOneFile,
                         testing::Values(u"", u"notepad.exe", u"\\windows\\notepad.exe", u"C:notepad.exe",
                                         u"/root,C:\\", u"\\\\\\x", u"C:\\windows\\",  // would escape the quote
                                         u"C:\\a\" /root,\"C:\\b.exe", u"C:\\a\nb.exe", u"C:\\a\tb.exe"));

}  // namespace
}  // namespace tolvane::viewer
