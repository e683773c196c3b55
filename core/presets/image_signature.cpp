#include "core/presets/image_signature.hpp"

namespace tolvane::presets {

ImageFormat imageFormatOf(std::string_view bytes) {
    static constexpr struct {
        std::string_view signature;
        ImageFormat format;
    } kSignatures[] = {
        {{"\x89PNG\r\n\x1A\n", 8}, ImageFormat::Png},
        {{"\0\0\1\0", 4}, ImageFormat::Ico},  // type 2 is a cursor, which icons do not take
        {{"BM", 2}, ImageFormat::Bmp},
        {{"\xFF\xD8\xFF", 3}, ImageFormat::Jpeg},
        {{"GIF87a", 6}, ImageFormat::Gif},
        {{"GIF89a", 6}, ImageFormat::Gif},
    };
    for (const auto& known : kSignatures)
        if (bytes.starts_with(known.signature)) return known.format;
    return ImageFormat::None;
}

}  // namespace tolvane::presets
