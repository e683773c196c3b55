// Which names and icon paths a preset may use.
#include "core/presets/preset_names.hpp"

#include <gtest/gtest.h>

namespace tolvane::presets {
namespace {

TEST(PresetNames, PlainNamesOnly) {
    for (std::u16string_view name : {u"default", u"记事本", u"notepad++", u"a.b", u"v1.2 beta", u"COM10", u"CONSOLE",
                                     u"LPT", u"nul_x", u".hidden", u"😀"})
        EXPECT_TRUE(isPlainName(name)) << std::string(name.begin(), name.end());
    for (std::u16string_view name :
         {u"",    u".",   u"..",       u"a..b", u"..\\x",    u"a\\b", u"a/b",  u"C:",        u"c:x",
          u"a*",  u"a?",  u"a|b",      u"<a>",  u"\"a\"",    u"x.",   u"x ",   u"a\tb",      u"a\nb",
          u"CON", u"con", u"Nul.json", u"AUX ", u"PRN .txt", u"COM1", u"lpt9", u"COM\u00B9", u"CONIN$"})
        EXPECT_FALSE(isPlainName(name)) << std::string(name.begin(), name.end());
}

TEST(PresetNames, IconPathsStayInsideThePresetFolder) {
    for (std::u16string_view path : {u"a.png", u"icons\\a.png", u"icons/a.png", u"./a.png", u"图标\\笔.ico"})
        EXPECT_TRUE(isInsideFolder(path)) << std::string(path.begin(), path.end());
    for (std::u16string_view path : {u"", u"..\\a.png", u"icons\\..\\..\\a.png", u"\\a.png", u"/a.png", u"C:\\a.png",
                                     u"icons\\\\a.png", u"icons\\", u"\\\\server\\share\\a.png", u"CON"})
        EXPECT_FALSE(isInsideFolder(path)) << std::string(path.begin(), path.end());
}

TEST(PresetNames, DocumentPaths) {
    EXPECT_EQ(documentPath(u"C:\\Tolvane", u"记事本", u"brush"), u"C:\\Tolvane\\preset\\记事本\\brush.json");
    EXPECT_EQ(presetFolderPath(u"C:\\Tolvane", u"p"), u"C:\\Tolvane\\preset\\p\\");
}

}  // namespace
}  // namespace tolvane::presets
