#pragma once
// Mini mode's cover picture: an image file's bytes decoded at its own size (scaled to
// the monitor's resolution), or the built-in cover when they are not an image, so the
// bar never shrinks to nothing and can always be double-clicked back.
#include <windows.h>

#include <string_view>

#include "core/platform/geometry.hpp"
#include "win32/base/gdi.hpp"
#include "win32/menu/wic_image_decoder.hpp"

namespace tolvane::win32 {

// The program's built-in cover, a PNG among its resources (TOLVANE_MINI_COVER of its resource script).
inline constexpr int kBuiltInCoverResource = 2;

class CoverPicture {
public:
    // Decodes the bytes (or the built-in cover) for a monitor of the given resolution;
    // returns the picture's size in pixels, never 0 x 0.
    platform::Size load(std::string_view imageBytes, int dpi);
    // Drops the picture.
    void clear() noexcept;
    [[nodiscard]] bool shown() const noexcept { return static_cast<bool>(bitmap_); }
    // Draws the picture with its alpha at the top left of the device context.
    void draw(HDC target);

private:
    [[nodiscard]] bool decode(std::string_view imageBytes, int dpi);

    WicImageDecoder decoder_;
    Bitmap bitmap_;
    platform::Size size_;
};

}  // namespace tolvane::win32
