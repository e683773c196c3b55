#pragma once
// The image formats the bar decodes for icons, told by a file's first bytes: the item
// editor refuses any other file as an icon, and the preset check reports one.
#include <cstddef>
#include <string_view>

namespace tolvane::presets {

enum class ImageFormat { None, Png, Ico, Bmp, Jpeg, Gif };

// The bytes needed to tell the formats apart.
inline constexpr std::size_t kImageSignatureLength = 8;

// The format whose signature the bytes begin with; None for anything else, a cut
// signature included.
[[nodiscard]] ImageFormat imageFormatOf(std::string_view leadingBytes);

}  // namespace tolvane::presets
