#pragma once
// The editor's small picture of an entry's icon: an image file decoded at a square size
// and drawn with its alpha over whatever lies behind it.
#include <windows.h>

#include <string>
#include <string_view>

#include "win32/base/gdi.hpp"
#include "win32/menu/wic_image_decoder.hpp"

namespace tolvane::win32 {

class IconPreview {
public:
    // Images larger than this are not read: an icon never is, and the preview must not stall.
    static constexpr std::uint64_t kMaxFileBytes = 16ull * 1024 * 1024;

    // Decodes the file at side x side pixels; the empty path or a file that is no image
    // leaves no picture. False when there is none.
    bool load(std::u16string_view path, int side);
    void clear() noexcept;
    [[nodiscard]] bool shown() const noexcept { return static_cast<bool>(bitmap_); }
    [[nodiscard]] const std::u16string& path() const noexcept { return path_; }
    // Draws the picture centred in the rectangle.
    void draw(HDC target, const RECT& area) const;

private:
    WicImageDecoder decoder_;
    Bitmap bitmap_;
    int side_ = 0;
    std::u16string path_;  // kept to decode again at another resolution
};

}  // namespace tolvane::win32
