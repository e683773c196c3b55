#pragma once
// The menu's two image lists: decoded images of one size per list, kept as
// premultiplied pixels and drawn with their alpha.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/menu/menu_images.hpp"
#include "win32/base/gdi.hpp"
#include "win32/menu/wic_image_decoder.hpp"

namespace tolvane::win32 {

class Win32MenuImages final : public menu::MenuImages {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 256;
    static constexpr int kDefaultSize = 16;

    // Lives on the user-interface thread: COM stays initialised there while the lists exist.
    Win32MenuImages() = default;
    ~Win32MenuImages() override = default;

    void reset(menu::ImageListKind list, menu::Size imageSize) override;
    [[nodiscard]] int add(menu::ImageListKind list, std::string_view fileBytes,
                          std::optional<menu::Color> transparent = std::nullopt) override;
    [[nodiscard]] int addFile(menu::ImageListKind list, const menu::ImageFile& file,
                              std::optional<menu::Color> transparent = std::nullopt) override;
    // The images kept decoded across resets.
    [[nodiscard]] const menu::DecodedImageCache& decoded() const noexcept { return decoded_; }

    [[nodiscard]] menu::Size imageSize(menu::ImageListKind list) const noexcept;
    [[nodiscard]] int count(menu::ImageListKind list) const noexcept;
    // The image's pixels (0xAARRGGBB, premultiplied, top row first); empty when the list lacks it.
    [[nodiscard]] std::span<const std::uint32_t> pixels(menu::ImageListKind list, int index) const noexcept;
    // Blends the image over the rectangle (stretched when its size differs); nothing for an index the list lacks.
    void draw(menu::ImageListKind list, int index, HDC target, const menu::Rect& at);

private:
    // Images are drawn from a few bitmaps that each hold a column of them, made when first drawn.
    struct List {
        menu::Size size{kDefaultSize, kDefaultSize};
        int count = 0;
        std::vector<std::uint32_t> pixels;  // every image, one after the other
        std::vector<Bitmap> strips;         // nullptr: not made yet, or out of date
        [[nodiscard]] std::size_t imagePixels() const noexcept;
        [[nodiscard]] int imagesPerStrip() const noexcept;
    };

    [[nodiscard]] List& list(menu::ImageListKind kind) noexcept { return lists_[static_cast<std::size_t>(kind)]; }
    [[nodiscard]] const List& list(menu::ImageListKind kind) const noexcept {
        return lists_[static_cast<std::size_t>(kind)];
    }
    [[nodiscard]] HBITMAP strip(List& images, int stripIndex);
    // Appends decoded pixels of the list's size; the new index.
    int append(List& images, std::span<const std::uint32_t> pixels);

    WicImageDecoder decoder_;
    menu::DecodedImageCache decoded_;
    std::array<List, 2> lists_;
    MemoryDc drawDc_;  // the strip being drawn from is selected into it for the blend only
};

}  // namespace tolvane::win32
