#include "win32/menu/wic_image_decoder.hpp"

#include <algorithm>
#include <limits>

namespace tolvane::win32 {
namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

struct KnownFormat {
    std::string_view signature;
    const CLSID* decoder;
};

// Index by index the formats WicImageDecoder keeps decoder classes for.
const std::array<KnownFormat, WicImageDecoder::kKnownFormats> kSignatures = {{
    {std::string_view("\x89PNG\r\n\x1a\n", 8), &CLSID_WICPngDecoder},
    {std::string_view("\xFF\xD8\xFF", 3), &CLSID_WICJpegDecoder},
    {std::string_view("GIF87a", 6), &CLSID_WICGifDecoder},
    {std::string_view("GIF89a", 6), &CLSID_WICGifDecoder},
    {std::string_view("BM", 2), &CLSID_WICBmpDecoder},
    {std::string_view("\0\0\1\0", 4), &CLSID_WICIcoDecoder},
}};
constexpr std::uint32_t kColourMask = 0x00FFFFFFu;

// A Windows colour value (0x00BBGGRR) in the pixel layout 0x00RRGGBB.
std::uint32_t pixelColour(menu::Color color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// The frame of an icon whose size fits the list best: the smallest that is at least as
// large, else the largest. Other containers give their first frame.
ComPtr<IWICBitmapFrameDecode> chooseFrame(IWICBitmapDecoder& decoder, menu::Size size) {
    ComPtr<IWICBitmapFrameDecode> chosen;
    GUID container{};
    UINT frames = 0;
    if (FAILED(decoder.GetContainerFormat(&container)) || container != GUID_ContainerFormatIco ||
        FAILED(decoder.GetFrameCount(&frames)) || frames <= 1) {
        if (FAILED(decoder.GetFrame(0, chosen.put()))) chosen.reset();
        return chosen;
    }
    const auto wanted = static_cast<UINT>(std::max(size.width, size.height));
    UINT best = 0, bestEdge = 0;
    bool bestCovers = false;
    for (UINT i = 0; i < frames; ++i) {
        ComPtr<IWICBitmapFrameDecode> frame;
        UINT w = 0, h = 0;
        if (FAILED(decoder.GetFrame(i, frame.put())) || FAILED(frame->GetSize(&w, &h))) continue;
        const UINT edge = std::max(w, h);
        const bool covers = edge >= wanted;
        const bool better = bestEdge == 0 || (covers && (!bestCovers || edge < bestEdge)) ||
                            (!covers && !bestCovers && edge > bestEdge);
        if (better) {
            best = i;
            bestEdge = edge;
            bestCovers = covers;
        }
    }
    if (FAILED(decoder.GetFrame(best, chosen.put()))) chosen.reset();
    return chosen;
}

// Clears the pixels of the transparent colour when no pixel carries alpha, then premultiplies.
void applyAlpha(PremultipliedPixels& pixels, std::optional<menu::Color> transparent) {
    const bool opaque =
        std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p & kAlphaMask) == kAlphaMask; });
    if (opaque && !pixels.empty()) {
        const std::uint32_t key = transparent ? pixelColour(*transparent) : (pixels.front() & kColourMask);
        for (std::uint32_t& p : pixels)
            if ((p & kColourMask) == key) p = 0;
        return;
    }
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        p = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    }
}

bool copyPixels(IWICBitmapSource& source, UINT width, UINT height, PremultipliedPixels& out) {
    out.assign(static_cast<std::size_t>(width) * height, 0);
    const UINT stride = width * 4;
    return SUCCEEDED(source.CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(out.data())));
}

}  // namespace

IWICImagingFactory* WicImageDecoder::factory() noexcept {
    if (!factoryTried_) {
        factoryTried_ = true;
        if (com_.usable() && FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                                       __uuidof(IWICImagingFactory), factory_.putVoid())))
            factory_.reset();
    }
    return factory_.get();
}

ComPtr<IWICBitmapDecoder> WicImageDecoder::openDecoder(IWICImagingFactory& wic, IWICStream& stream,
                                                       std::string_view fileBytes) noexcept {
    ComPtr<IWICBitmapDecoder> decoder;
    for (std::size_t i = 0; i < kSignatures.size(); ++i) {
        if (!fileBytes.starts_with(kSignatures[i].signature)) continue;
        if (!decoderClassTried_[i]) {
            decoderClassTried_[i] = true;
            if (FAILED(::CoGetClassObject(*kSignatures[i].decoder, CLSCTX_INPROC_SERVER, nullptr,
                                          __uuidof(IClassFactory), decoderClasses_[i].putVoid())))
                decoderClasses_[i].reset();
        }
        if (decoderClasses_[i] &&
            SUCCEEDED(decoderClasses_[i]->CreateInstance(nullptr, __uuidof(IWICBitmapDecoder), decoder.putVoid())) &&
            SUCCEEDED(decoder->Initialize(&stream, WICDecodeMetadataCacheOnDemand)))
            return decoder;
        decoder.reset();
        break;
    }
    // Any other format, or a known one its decoder refused: the system looks for a decoder that takes it.
    const LARGE_INTEGER start{};
    if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(wic.CreateDecoderFromStream(&stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())))
        decoder.reset();
    return decoder;
}

WicImageDecoder::OpenImage WicImageDecoder::open(IWICImagingFactory& wic, std::string_view fileBytes) noexcept {
    OpenImage image;
    if (fileBytes.empty() || fileBytes.size() > std::numeric_limits<DWORD>::max()) return image;
    if (FAILED(wic.CreateStream(image.stream.put())) ||
        FAILED(image.stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(fileBytes.data())),
                                                  static_cast<DWORD>(fileBytes.size()))))
        return image;
    image.decoder = openDecoder(wic, *image.stream.get(), fileBytes);
    return image;
}

std::optional<menu::Size> WicImageDecoder::pixelSize(std::string_view fileBytes) {
    IWICImagingFactory* wic = factory();
    if (wic == nullptr) return std::nullopt;
    OpenImage image = open(*wic, fileBytes);
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    if (!image.decoder || FAILED(image.decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) ||
        width == 0 || height == 0 || static_cast<std::uint64_t>(width) * height > kMaxSourcePixels)
        return std::nullopt;
    return menu::Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PremultipliedPixels> WicImageDecoder::decode(std::string_view fileBytes, menu::Size size,
                                                           std::optional<menu::Color> transparent) {
    IWICImagingFactory* wic = factory();
    if (wic == nullptr || size.width <= 0 || size.height <= 0) return std::nullopt;
    OpenImage image = open(*wic, fileBytes);
    if (!image.decoder) return std::nullopt;
    ComPtr<IWICBitmapFrameDecode> frame = chooseFrame(*image.decoder.get(), size);
    UINT width = 0, height = 0;
    if (!frame || FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
        static_cast<std::uint64_t>(width) * height > kMaxSourcePixels)
        return std::nullopt;

    // Straight alpha first: whether the image has alpha at all is read from it.
    ComPtr<IWICFormatConverter> straight;
    if (FAILED(wic->CreateFormatConverter(straight.put())) ||
        FAILED(straight->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                    WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    PremultipliedPixels source;
    if (!copyPixels(*straight.get(), width, height, source)) return std::nullopt;
    applyAlpha(source, transparent);
    const auto targetWidth = static_cast<UINT>(size.width);
    const auto targetHeight = static_cast<UINT>(size.height);
    if (width == targetWidth && height == targetHeight) return source;

    // Scaled from premultiplied pixels, so clear pixels lend no colour to their neighbours.
    ComPtr<IWICBitmap> premultiplied;
    ComPtr<IWICBitmapScaler> scaler;
    PremultipliedPixels scaled;
    if (FAILED(wic->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppPBGRA, width * 4, width * height * 4,
                                           reinterpret_cast<BYTE*>(source.data()), premultiplied.put())) ||
        FAILED(wic->CreateBitmapScaler(scaler.put())) ||
        FAILED(scaler->Initialize(premultiplied.get(), targetWidth, targetHeight, WICBitmapInterpolationModeFant)) ||
        !copyPixels(*scaler.get(), targetWidth, targetHeight, scaled))
        return std::nullopt;
    return scaled;
}

}  // namespace tolvane::win32
