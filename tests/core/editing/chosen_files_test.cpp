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

// A PNG of the colour type given, with the chunks named before its pixels.
std::string pngOf(char colourType, std::string_view chunksBefore = {}) {
    std::string png("\x89PNG\r\n\x1A\n", 8);
    png +=
        std::string("\0\0\0\x0DIHDR", 8) + std::string(8, '\0') + '\x08' + colourType + std::string(3, '\0') + "crc!";
    png += chunksBefore;
    return png + std::string("\0\0\0\0IDAT", 8) + "crc!";
}

std::string bmpOf(char bits) { return "BM" + std::string(26, '\0') + bits + '\0'; }

TEST(CornerColourTest, APictureWithoutTransparencyOfItsOwnLosesItsCornerColour) {
    const struct {
        const char* label;
        std::string bytes;
        bool drawnClear;
    } cases[] = {
        {"PNG, colour without alpha", pngOf('\x02'), true},
        {"PNG, palette", pngOf('\x03'), true},
        {"PNG, colour with alpha", pngOf('\x06'), false},
        {"PNG, grey with alpha", pngOf('\x04'), false},
        {"PNG, palette with tRNS", pngOf('\x03', std::string("\0\0\0\x01tRNS\0crc!", 13)), false},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0", 4), true},
        {"BMP, 24 bits", bmpOf('\x18'), true},
        {"BMP, 32 bits", bmpOf('\x20'), false},
        {"ICO, with its mask", std::string("\0\0\1\0icon", 8), false},
        {"GIF, no transparent colour", "GIF89a" + std::string("\x21\xF9\x04\x00", 4), true},
        {"GIF, a transparent colour", "GIF89a" + std::string("\x21\xF9\x04\x01", 4), false},
        {"no picture", "text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(cornerColourDrawnClear(c.bytes), c.drawnClear);
    }
}

}  // namespace
}  // namespace tolvane::editing
