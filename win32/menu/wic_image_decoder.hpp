#pragma once
// Image files decoded by the Windows Imaging Component into premultiplied 32-bit
// pixels of a given size: PNG, ICO, BMP, JPG, GIF and whatever else the system decodes.
#include <windows.h>
#include <wincodec.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_style.hpp"
#include "win32/base/com.hpp"

namespace tolvane::win32 {

// Pixels as 0xAARRGGBB with the colour premultiplied by alpha, top row first.
using PremultipliedPixels = std::vector<std::uint32_t>;

class WicImageDecoder {
public:
    // Images with more pixels than this are refused, so a hostile file cannot ask for gigabytes.
    static constexpr std::uint64_t kMaxSourcePixels = 4096ull * 4096ull;

    // COM stays initialised on the calling thread for the decoder's lifetime: a preset
    // switch decodes dozens of images, and COM and the factory are set up once for all.
    WicImageDecoder() noexcept = default;
    WicImageDecoder(const WicImageDecoder&) = delete;
    WicImageDecoder& operator=(const WicImageDecoder&) = delete;

    // Decodes the file scaled to size (Fant interpolation). An image whose pixels are
    // all opaque has no alpha: its pixels of the transparent colour (by default that of
    // its top-left pixel) become clear. Of an icon the frame nearest the size is taken,
    // of an animation the first. None when the bytes are not an image the system decodes.
    [[nodiscard]] std::optional<PremultipliedPixels> decode(std::string_view fileBytes, menu::Size size,
                                                            std::optional<menu::Color> transparent);

    // The image's own size in pixels (of an icon its first frame); none when the bytes are
    // not an image the system decodes.
    [[nodiscard]] std::optional<menu::Size> pixelSize(std::string_view fileBytes);

    // The formats recognised by their first bytes, whose decoders are made without asking the system which one fits.
    static constexpr std::size_t kKnownFormats = 6;

private:
    // A stream over the bytes and the decoder reading it; the stream lives as long as the decoder.
    struct OpenImage {
        ComPtr<IWICStream> stream;
        ComPtr<IWICBitmapDecoder> decoder;
    };

    [[nodiscard]] IWICImagingFactory* factory() noexcept;
    [[nodiscard]] OpenImage open(IWICImagingFactory& wic, std::string_view fileBytes) noexcept;
    [[nodiscard]] ComPtr<IWICBitmapDecoder> openDecoder(IWICImagingFactory& wic, IWICStream& stream,
                                                        std::string_view fileBytes) noexcept;

    ComScope com_;
    // Released before COM is uninitialised.
    ComPtr<IWICImagingFactory> factory_;
    bool factoryTried_ = false;
    // Finding the decoder for a stream reads the system's codec list every time; a known format's
    // decoder class is asked for once and kept.
    std::array<ComPtr<IClassFactory>, kKnownFormats> decoderClasses_;
    std::array<bool, kKnownFormats> decoderClassTried_{};
};

}  // namespace tolvane::win32
