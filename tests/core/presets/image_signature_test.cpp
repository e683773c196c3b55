// Icons the bar can decode, told by their first bytes; the item editor and the preset check share it.
#include "core/presets/image_signature.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace tolvane::presets {
namespace {

using namespace std::string_view_literals;

TEST(ImageSignature, ToldByTheFirstBytes) {
    const struct {
        std::string_view bytes;
        ImageFormat format;
    } cases[] = {
        {"\x89PNG\r\n\x1A\n"sv, ImageFormat::Png},
        {"\x89PNG\r\n\x1A\n..."sv, ImageFormat::Png},
        {"\0\0\1\0\1\0"sv, ImageFormat::Ico},
        {"BM6\0"sv, ImageFormat::Bmp},
        {"\xFF\xD8\xFF\xE0"sv, ImageFormat::Jpeg},
        {"GIF89a"sv, ImageFormat::Gif},
        {"GIF87a"sv, ImageFormat::Gif},
        {""sv, ImageFormat::None},
        {"\x89PN"sv, ImageFormat::None},           // a PNG cut short
        {"\x89PNG\r\n\x1A"sv, ImageFormat::None},  // one byte short of the signature
        {"\0\0\2\0"sv, ImageFormat::None},         // a cursor file
        {"GIF88a"sv, ImageFormat::None},           // no such GIF version
        {"RIFF....WAVE"sv, ImageFormat::None},
        {"<svg"sv, ImageFormat::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(imageFormatOf(c.bytes), c.format) << testing::PrintToString(c.bytes);
    }
    EXPECT_GE(kImageSignatureLength, std::string_view("\x89PNG\r\n\x1A\n").size());
}

}  // namespace
}  // namespace tolvane::presets
