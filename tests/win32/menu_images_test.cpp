// The image lists for real: every format the bar accepts decoded through the
// Windows Imaging Component, alpha or the transparent colour, sizes, bad files.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "menu_image_files.hpp"
#include "win32/menu/win32_menu_images.hpp"

namespace tolvane::win32 {
namespace {

using menu::ImageListKind;
using test_images::Picture;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kClear = 0;

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

std::string hex(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(pixel));
    return text;
}

// Lossy formats come back close to the colour, not equal.
::testing::AssertionResult closeTo(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>(channel(actual, shift));
        const int e = static_cast<int>(channel(expected, shift));
        if (a - e > tolerance || e - a > tolerance)
            return ::testing::AssertionFailure() << "pixel " << hex(actual) << " is not near " << hex(expected);
    }
    return ::testing::AssertionSuccess();
}

// A white 8 x 8 picture with a green 4 x 4 square in the middle.
Picture squareOnWhite() { return Picture(8, 8, kWhite).fill(2, 2, 6, 6, kGreen); }

struct FormatCase {
    const char* name;
    std::string (*file)();
    int tolerance;  // per channel, for lossy formats
};

// Each format carries the square on white, without alpha: white, the top-left colour, turns clear.
const FormatCase kOpaqueFormats[] = {
    {"png", [] { return test_images::pngOf(squareOnWhite()); }, 0},
    {"bmp", [] { return test_images::bmpOf(squareOnWhite()); }, 0},
    {"gif", [] { return test_images::gifOf(squareOnWhite()); }, 8},  // a palette made by the encoder
    {"jpeg", [] { return test_images::jpegOf(Picture(16, 16, kWhite).fill(4, 4, 12, 12, kGreen)); }, 40},
};

TEST(Win32MenuImages, EveryFormatDecodesAndItsTopLeftColourTurnsClear) {
    for (const FormatCase& format : kOpaqueFormats) {
        SCOPED_TRACE(format.name);
        const std::string file = format.file();
        ASSERT_FALSE(file.empty()) << "the system could not write the test file";
        Win32MenuImages images;
        const int size = std::string_view(format.name) == "jpeg" ? 16 : 8;
        images.reset(ImageListKind::Items, {size, size});
        ASSERT_EQ(images.add(ImageListKind::Items, file), 0);
        const auto pixels = images.pixels(ImageListKind::Items, 0);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
        EXPECT_EQ(pixels[0], kClear);
        EXPECT_TRUE(closeTo(pixels[size / 2 * size + size / 2], kGreen, format.tolerance));
    }
}

TEST(Win32MenuImages, AGivenTransparentColourReplacesTheTopLeftOne) {
    Win32MenuImages images;
    images.reset(ImageListKind::Groups, {8, 8});
    const menu::Color green = 0x00FF00;  // a Windows colour value: blue, green, red from the top byte down
    ASSERT_EQ(images.add(ImageListKind::Groups, test_images::bmpOf(squareOnWhite()), green), 0);
    const auto pixels = images.pixels(ImageListKind::Groups, 0);
    EXPECT_EQ(pixels[0], kWhite);
    EXPECT_EQ(pixels[4 * 8 + 4], kClear);
    const menu::Color blue = 0xFF0000;
    ASSERT_EQ(images.add(ImageListKind::Groups, test_images::bmpOf(Picture(8, 8, kBlue).fill(0, 0, 1, 1, kRed)), blue),
              1);
    EXPECT_EQ(images.pixels(ImageListKind::Groups, 1)[0], kRed);
    EXPECT_EQ(images.pixels(ImageListKind::Groups, 1)[9], kClear);
}

TEST(Win32MenuImages, AnImageWithAlphaKeepsItAndIsPremultiplied) {
    // Opaque red on the left, half-transparent blue on the right, the top-left opaque: no keying.
    Picture picture(4, 4, kRed);
    picture.fill(2, 0, 4, 4, 0x800000FF);
    for (const auto& file : {test_images::pngOf(picture), test_images::icoOf({picture})}) {
        Win32MenuImages images;
        images.reset(ImageListKind::Items, {4, 4});
        ASSERT_EQ(images.add(ImageListKind::Items, file), 0);
        const auto pixels = images.pixels(ImageListKind::Items, 0);
        EXPECT_EQ(pixels[0], kRed);
        EXPECT_EQ(pixels[3], 0x80000080u);  // blue scaled by its alpha
    }
}

// A frame of one colour whose corner is clear, so the frame has alpha and keeps its colour.
Picture frame(int size, std::uint32_t colour) { return Picture(size, size, colour).fill(0, 0, 1, 1, kClear); }

TEST(Win32MenuImages, AnIconGivesTheFrameThatFitsTheListBest) {
    const std::string icon = test_images::icoOf({frame(16, kRed), frame(32, kGreen), frame(48, kBlue)});
    struct {
        int size;
        std::uint32_t colour;
    } const cases[] = {{16, kRed}, {24, kGreen}, {32, kGreen}, {40, kBlue}, {64, kBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Win32MenuImages images;
        images.reset(ImageListKind::Items, {c.size, c.size});
        ASSERT_EQ(images.add(ImageListKind::Items, icon), 0);
        EXPECT_TRUE(closeTo(images.pixels(ImageListKind::Items, 0)[c.size * c.size / 2 + c.size / 2], c.colour, 2));
    }
}

TEST(Win32MenuImages, SizesAreClampedAndImagesScaledToThem) {
    struct {
        menu::Size asked;
        menu::Size kept;
    } const cases[] = {{{0, 0}, {1, 1}}, {{-5, 20}, {1, 20}}, {{300, 1000}, {256, 256}}, {{24, 12}, {24, 12}}};
    const std::string file = test_images::pngOf(Picture(8, 8, kRed).fill(0, 0, 4, 8, 0x80FF0000));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asked.width << "x" << c.asked.height);
        Win32MenuImages images;
        images.reset(ImageListKind::Groups, c.asked);
        EXPECT_EQ(images.imageSize(ImageListKind::Groups), c.kept);
        ASSERT_EQ(images.add(ImageListKind::Groups, file), 0);
        const auto pixels = images.pixels(ImageListKind::Groups, 0);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.kept.width * c.kept.height));
        // Scaled premultiplied pixels stay premultiplied: no colour brighter than its alpha.
        for (std::uint32_t p : pixels) ASSERT_LE(channel(p, 16), channel(p, 24)) << hex(p);
        if (c.kept.width > 1) {
            EXPECT_EQ(pixels.back(), kRed);  // the right half is opaque
        }
    }
}

TEST(Win32MenuImages, BytesThatAreNoImageGiveMinusOneAndTakeNoIndex) {
    const std::string png = test_images::pngOf(Picture(4, 4, kRed));
    const std::string cases[] = {
        "",
        "not an image at all",
        std::string(64, '\xFF'),
        png.substr(0, png.size() / 2),  // cut short
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'),
    };
    Win32MenuImages images;
    images.reset(ImageListKind::Items, {16, 16});
    for (const std::string& bytes : cases) EXPECT_EQ(images.add(ImageListKind::Items, bytes), -1);
    EXPECT_EQ(images.count(ImageListKind::Items), 0);
    EXPECT_EQ(images.add(ImageListKind::Items, png), 0);
    EXPECT_EQ(images.add(ImageListKind::Items, "junk"), -1);
    EXPECT_EQ(images.add(ImageListKind::Items, png), 1);
    EXPECT_TRUE(images.pixels(ImageListKind::Items, 2).empty());
}

TEST(Win32MenuImages, TheTwoListsAreIndependentAndResetEmptiesOne) {
    const std::string png = test_images::pngOf(Picture(4, 4, kRed));
    Win32MenuImages images;
    images.reset(ImageListKind::Groups, {4, 4});
    images.reset(ImageListKind::Items, {8, 8});
    ASSERT_EQ(images.add(ImageListKind::Groups, png), 0);
    ASSERT_EQ(images.add(ImageListKind::Items, png), 0);
    ASSERT_EQ(images.add(ImageListKind::Items, png), 1);
    images.reset(ImageListKind::Items, {8, 8});
    EXPECT_EQ(images.count(ImageListKind::Items), 0);
    EXPECT_EQ(images.count(ImageListKind::Groups), 1);
    EXPECT_EQ(images.add(ImageListKind::Items, png), 0);
}

TEST(Win32MenuImages, AFileIsDecodedOncePerVersionAndSize) {
    const std::string red = test_images::pngOf(Picture(4, 4, kWhite).fill(1, 1, 3, 3, kRed));
    const std::string blue = test_images::pngOf(Picture(4, 4, kWhite).fill(1, 1, 3, 3, kBlue));
    // The pixels each file decodes to at 8 x 8, decoded apart.
    Win32MenuImages reference;
    reference.reset(ImageListKind::Items, {8, 8});
    ASSERT_EQ(reference.add(ImageListKind::Items, red), 0);
    ASSERT_EQ(reference.add(ImageListKind::Items, blue), 1);
    auto same = [](std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    };
    std::string onDisk = red;
    int reads = 0;
    platform::FileStamp stamp{100, 64};
    auto file = [&] {
        return menu::ImageFile{u"C:\\p\\icons\\pen.png", stamp, [&]() -> std::optional<std::string> {
                                   ++reads;
                                   return onDisk;
                               }};
    };
    Win32MenuImages images;
    images.reset(ImageListKind::Items, {8, 8});
    ASSERT_EQ(images.addFile(ImageListKind::Items, file()), 0);
    // A switch away and back: the same version comes from memory, without reading the file.
    images.reset(ImageListKind::Items, {8, 8});
    ASSERT_EQ(images.addFile(ImageListKind::Items, file()), 0);
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(same(images.pixels(ImageListKind::Items, 0), reference.pixels(ImageListKind::Items, 0)));
    // The other list at another size decodes it at that size.
    images.reset(ImageListKind::Groups, {4, 4});
    ASSERT_EQ(images.addFile(ImageListKind::Groups, file()), 0);
    EXPECT_EQ(reads, 2);

    // The file edited: read and decoded again, and the new picture shown.
    onDisk = blue;
    stamp.writeTime = 200;
    ASSERT_EQ(images.addFile(ImageListKind::Items, file()), 1);
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(same(images.pixels(ImageListKind::Items, 1), reference.pixels(ImageListKind::Items, 1)));
    EXPECT_EQ(images.decoded().images(), 2u);  // the old version at 8 x 8 is given up

    // Bytes that are no image, or a file that cannot be read, are tried again next time.
    onDisk = "half written";
    stamp.writeTime = 300;
    EXPECT_EQ(images.addFile(ImageListKind::Items, file()), -1);
    EXPECT_EQ(images.addFile(ImageListKind::Items, file()), -1);
    EXPECT_EQ(reads, 5);
    EXPECT_EQ(
        images.addFile(ImageListKind::Items, {u"C:\\gone.png", stamp, [] { return std::optional<std::string>(); }}),
        -1);
    EXPECT_EQ(images.count(ImageListKind::Items), 2);
}

}  // namespace
}  // namespace tolvane::win32
