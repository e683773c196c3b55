#include "core/editing/chosen_files.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/presets/preset_names.hpp"
#include "core/text/encoding.hpp"
#include "tests/core/editing/editing_test_support.hpp"

namespace tolvane::editing {
namespace {

using test_support::utf8;

TEST(ChosenFiles, CopiesGetAPlainNameThatKeepsTheExtension) {
    struct Case {
        std::u16string path;
        std::u16string name;
    };
    const Case cases[] = {
        {u"D:\\图\\星星.png", u"星星.png"},
        {u"D:/pics/a.b.ico", u"a.b.ico"},
        {u"a<b>|c.png", u"a_b__c.png"},
        {u"D:\\x\\a..b.png", u"a_.b.png"},
        {u"D:\\x\\CON.png", u"_CON.png"},
        {u"D:\\x\\lpt1", u"_lpt1"},
        {u"D:\\x\\name. .", u"name"},
        {u"D:\\x\\ .png", u".png"},
        {u"D:\\x\\", u"file"},
        {u"D:\\x\\..", u"_"},
        {u"tab\there.gif", u"tab_here.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.path));
        const std::u16string name = plainFileName(c.path, u"file");
        EXPECT_EQ(utf8(name), utf8(c.name));
        EXPECT_TRUE(presets::isPlainName(name));
    }
}

TEST(ChosenFiles, AVeryLongNameIsCutWithoutSplittingACharacter) {
    std::u16string stem;
    for (int i = 0; i < 80; ++i) stem += u"𠀀";  // two units each
    const std::u16string name = plainFileName(u"D:\\" + stem + u".png", u"file");
    EXPECT_TRUE(name.ends_with(u".png"));
    EXPECT_LE(name.size(), kMaxCopyStem + 4);
    EXPECT_EQ(text::utf8ToUtf16(text::utf16ToUtf8(name)), name) << "no lone surrogate";
}

TEST(ChosenFiles, OnlyPathsTrulyInsideAFolderAreRelative) {
    struct Case {
        std::u16string path;
        std::optional<std::u16string> relative;
    };
    const Case cases[] = {
        {u"C:\\P\\a.png", u"a.png"},     {u"c:/p/sub/a.png", u"sub\\a.png"}, {u"C:\\P", std::nullopt},
        {u"C:\\P\\", std::nullopt},      {u"C:\\Px\\a.png", std::nullopt},   {u"C:\\P\\..\\a.png", std::nullopt},
        {u"D:\\P\\a.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.path));
        EXPECT_EQ(pathInside(u"C:\\P", c.path), c.relative);
        EXPECT_EQ(pathInside(u"C:\\P\\", c.path), c.relative) << "a trailing backslash on the folder";
    }
}

TEST(ChosenFiles, ImagesAreKnownByTheirFirstBytes) {
    using namespace std::string_view_literals;
    for (auto bytes :
         {"\x89PNG\r\n\x1A\n..."sv, "\0\0\1\0\1\0"sv, "BM6\0"sv, "\xFF\xD8\xFF\xE0"sv, "GIF89a"sv, "GIF87a"sv})
        EXPECT_TRUE(looksLikeImage(bytes));
    for (auto bytes : {""sv, "\x89PN"sv, "\0\0\2\0"sv, "GIF88a"sv, "RIFF....WAVE"sv, "<svg>"sv})
        EXPECT_FALSE(looksLikeImage(bytes));
}

}  // namespace
}  // namespace tolvane::editing
