#pragma once
// Image files made in memory for the menu's tests: pixels encoded by the system's
// own encoders, and icons written by hand.
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win32/base/com.hpp"

namespace tolvane::win32::test_images {

// A square or rectangle of straight-alpha pixels, 0xAARRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Paints the rectangle [x0, x1) x [y0, y1).
    Picture& fill(int x0, int y0, int x1, int y1, std::uint32_t color) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) at(x, y) = color;
        return *this;
    }
};

// The picture as a file of the container format (PNG, BMP, JPEG, GIF) in the encoder's
// pixel format; empty when the system cannot write it.
inline std::string encodePicture(const Picture& picture, const GUID& container, WICPixelFormatGUID format) {
    ComScope com;
    ComPtr<IWICImagingFactory> wic;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                  wic.putVoid())))
        return {};
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return {};
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    if (FAILED(wic->CreateEncoder(container, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), options.put())) || FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(picture.width, picture.height)))
        return {};
    // The source in the frame's format, converted by the system (with a fixed palette for indexed formats).
    ComPtr<IWICBitmap> source;
    std::vector<std::uint32_t> copy = picture.pixels;
    const UINT stride = static_cast<UINT>(picture.width) * 4;
    if (FAILED(wic->CreateBitmapFromMemory(picture.width, picture.height, GUID_WICPixelFormat32bppBGRA, stride,
                                           stride * picture.height, reinterpret_cast<BYTE*>(copy.data()),
                                           source.put())))
        return {};
    ComPtr<IWICFormatConverter> converted;
    ComPtr<IWICPalette> palette;
    const bool indexed = IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed);
    if (indexed) {
        if (FAILED(wic->CreatePalette(palette.put())) ||
            FAILED(palette->InitializeFromBitmap(source.get(), 16, TRUE)) || FAILED(frame->SetPalette(palette.get())))
            return {};
    }
    if (FAILED(wic->CreateFormatConverter(converted.put())) ||
        FAILED(converted->Initialize(source.get(), format, WICBitmapDitherTypeNone, palette.get(), 0.0,
                                     indexed ? WICBitmapPaletteTypeCustom : WICBitmapPaletteTypeMedianCut)))
        return {};
    WICPixelFormatGUID accepted = format;
    if (FAILED(frame->SetPixelFormat(&accepted)) || !IsEqualGUID(accepted, format)) return {};
    std::vector<BYTE> rows;
    UINT bytesPerPixel = IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ? 3 : indexed ? 1 : 4;
    const UINT rowBytes = (static_cast<UINT>(picture.width) * bytesPerPixel + 3) & ~3u;
    rows.resize(static_cast<std::size_t>(rowBytes) * picture.height);
    if (FAILED(converted->CopyPixels(nullptr, rowBytes, static_cast<UINT>(rows.size()), rows.data())) ||
        FAILED(frame->WritePixels(picture.height, rowBytes, static_cast<UINT>(rows.size()), rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return {};
    HGLOBAL memory = nullptr;
    if (FAILED(::GetHGlobalFromStream(stream.get(), &memory))) return {};
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const auto* bytes = static_cast<const char*>(::GlobalLock(memory));
    std::string file(bytes, bytes + stat.cbSize.QuadPart);
    ::GlobalUnlock(memory);
    return file;
}

inline std::string pngOf(const Picture& p) {
    return encodePicture(p, GUID_ContainerFormatPng, GUID_WICPixelFormat32bppBGRA);
}
inline std::string bmpOf(const Picture& p) {
    return encodePicture(p, GUID_ContainerFormatBmp, GUID_WICPixelFormat24bppBGR);
}
inline std::string jpegOf(const Picture& p) {
    return encodePicture(p, GUID_ContainerFormatJpeg, GUID_WICPixelFormat24bppBGR);
}
inline std::string gifOf(const Picture& p) {
    return encodePicture(p, GUID_ContainerFormatGif, GUID_WICPixelFormat8bppIndexed);
}

// An icon file with one 32-bit frame per picture (alpha kept, the AND mask clear).
inline std::string icoOf(const std::vector<Picture>& frames) {
    auto put16 = [](std::string& out, std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [](std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    std::vector<std::string> images;
    for (const Picture& p : frames) {
        std::string image;
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = p.width;
        header.biHeight = p.height * 2;  // colour rows, then the mask's
        header.biPlanes = 1;
        header.biBitCount = 32;
        image.append(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = p.height - 1; y >= 0; --y)  // bottom row first
            for (int x = 0; x < p.width; ++x) put32(image, p.pixels[static_cast<std::size_t>(y) * p.width + x]);
        const std::size_t maskRow = ((static_cast<std::size_t>(p.width) + 31) / 32) * 4;
        image.append(maskRow * p.height, '\0');
        images.push_back(std::move(image));
    }
    std::string file;
    put16(file, 0);
    put16(file, 1);  // an icon
    put16(file, static_cast<std::uint16_t>(frames.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        file.push_back(static_cast<char>(frames[i].width % 256));
        file.push_back(static_cast<char>(frames[i].height % 256));
        file.push_back(0);  // no palette
        file.push_back(0);
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<std::uint32_t>(images[i].size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) file += image;
    return file;
}

}  // namespace tolvane::win32::test_images
