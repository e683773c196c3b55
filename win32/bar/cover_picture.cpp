#include "win32/bar/cover_picture.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/platform/dpi_scale.hpp"

namespace tolvane::win32 {
namespace {

// The built-in cover's bytes, or nothing when the program carries none (test programs).
std::string_view builtInCover() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(kBuiltInCoverResource), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    return bytes ? std::string_view(static_cast<const char*>(bytes), ::SizeofResource(module, found))
                 : std::string_view{};
}

// A cover of last resort: a rounded tile in the system's highlight colour.
std::vector<std::uint32_t> drawnCover(int side) {
    const COLORREF colour = ::GetSysColor(COLOR_HIGHLIGHT);
    const std::uint32_t opaque = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, opaque);
    const int corner = std::max(2, side / 6);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = std::max({corner - x, x - (side - 1 - corner), 0});
            const int dy = std::max({corner - y, y - (side - 1 - corner), 0});
            if (dx * dx + dy * dy > corner * corner) pixels[static_cast<std::size_t>(y) * side + x] = 0;
        }
    return pixels;
}

}  // namespace

platform::Size CoverPicture::load(std::string_view imageBytes, int dpi) {
    clear();
    if (decode(imageBytes, dpi) || decode(builtInCover(), dpi)) return size_;
    const int side = platform::scaleToDpi(32, dpi);
    const std::vector<std::uint32_t> pixels = drawnCover(side);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap_ && bits) std::memcpy(bits, pixels.data(), pixels.size() * 4);
    size_ = {side, side};
    return size_;
}

bool CoverPicture::decode(std::string_view imageBytes, int dpi) {
    const std::optional<menu::Size> own = decoder_.pixelSize(imageBytes);
    if (!own) return false;
    const platform::Size size{platform::scaleToDpi(own->width, dpi), platform::scaleToDpi(own->height, dpi)};
    const std::optional<PremultipliedPixels> pixels =
        decoder_.decode(imageBytes, {size.width, size.height}, std::nullopt);
    if (!pixels) return false;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, size.width, -size.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap made(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made || bits == nullptr) return false;
    std::memcpy(bits, pixels->data(), pixels->size() * 4);
    bitmap_ = std::move(made);
    size_ = size;
    return true;
}

void CoverPicture::clear() noexcept {
    bitmap_.reset();
    size_ = {};
}

void CoverPicture::draw(HDC target) {
    if (!bitmap_) return;
    MemoryDc source(::CreateCompatibleDC(target));
    if (!source) return;
    Selection selected(source.get(), bitmap_.get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, 0, 0, size_.width, size_.height, source.get(), 0, 0, size_.width, size_.height, blend);
}

}  // namespace tolvane::win32
