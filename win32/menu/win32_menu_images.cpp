#include "win32/menu/win32_menu_images.hpp"

#include <algorithm>
#include <cstring>

namespace tolvane::win32 {
namespace {

constexpr std::size_t kStripBytes = 4u << 20;  // a strip bitmap stays below this size

}  // namespace

std::size_t Win32MenuImages::List::imagePixels() const noexcept {
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
}

int Win32MenuImages::List::imagesPerStrip() const noexcept {
    return static_cast<int>(std::max<std::size_t>(1, kStripBytes / (imagePixels() * 4)));
}

void Win32MenuImages::reset(menu::ImageListKind kind, menu::Size imageSize) {
    List& images = list(kind);
    images.size = {std::clamp(imageSize.width, kMinSize, kMaxSize), std::clamp(imageSize.height, kMinSize, kMaxSize)};
    images.count = 0;
    images.pixels.clear();
    images.pixels.shrink_to_fit();
    images.strips.clear();
}

int Win32MenuImages::add(menu::ImageListKind kind, std::string_view fileBytes, std::optional<menu::Color> transparent) {
    List& images = list(kind);
    std::optional<PremultipliedPixels> decoded = decoder_.decode(fileBytes, images.size, transparent);
    if (!decoded || decoded->size() != images.imagePixels()) return -1;
    return append(images, *decoded);
}

int Win32MenuImages::addFile(menu::ImageListKind kind, const menu::ImageFile& file,
                             std::optional<menu::Color> transparent) {
    List& images = list(kind);
    menu::DecodedImageKey key{std::u16string(file.path), file.stamp, images.size, transparent};
    if (const menu::DecodedImageCache::Pixels* kept = decoded_.find(key)) return append(images, *kept);
    std::optional<std::string> bytes = file.read ? file.read() : std::nullopt;
    if (!bytes) return -1;
    std::optional<PremultipliedPixels> decoded = decoder_.decode(*bytes, images.size, transparent);
    // A file that is no image is read again next time: it may have been caught half written.
    if (!decoded || decoded->size() != images.imagePixels()) return -1;
    const int index = append(images, *decoded);
    decoded_.insert(std::move(key), std::move(*decoded));
    return index;
}

int Win32MenuImages::append(List& images, std::span<const std::uint32_t> pixels) {
    images.pixels.insert(images.pixels.end(), pixels.begin(), pixels.end());
    const int index = images.count++;
    // The strip that takes the new image is made again when next drawn.
    const auto stripIndex = static_cast<std::size_t>(index / images.imagesPerStrip());
    if (stripIndex < images.strips.size()) images.strips[stripIndex].reset();
    return index;
}

menu::Size Win32MenuImages::imageSize(menu::ImageListKind kind) const noexcept { return list(kind).size; }

int Win32MenuImages::count(menu::ImageListKind kind) const noexcept { return list(kind).count; }

std::span<const std::uint32_t> Win32MenuImages::pixels(menu::ImageListKind kind, int index) const noexcept {
    const List& images = list(kind);
    if (index < 0 || index >= images.count) return {};
    return std::span<const std::uint32_t>(images.pixels)
        .subspan(static_cast<std::size_t>(index) * images.imagePixels(), images.imagePixels());
}

HBITMAP Win32MenuImages::strip(List& images, int stripIndex) {
    const auto at = static_cast<std::size_t>(stripIndex);
    if (images.strips.size() <= at) images.strips.resize(at + 1);
    if (images.strips[at]) return images.strips[at].get();
    const int perStrip = images.imagesPerStrip();
    const int first = stripIndex * perStrip;
    const int held = std::min(perStrip, images.count - first);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = images.size.width;
    info.bmiHeader.biHeight = -images.size.height * held;  // top-down: image i lies below image i-1
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap made(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made || bits == nullptr) return nullptr;
    std::memcpy(bits, images.pixels.data() + static_cast<std::size_t>(first) * images.imagePixels(),
                static_cast<std::size_t>(held) * images.imagePixels() * 4);
    images.strips[at] = std::move(made);
    return images.strips[at].get();
}

void Win32MenuImages::draw(menu::ImageListKind kind, int index, HDC target, const menu::Rect& at) {
    List& images = list(kind);
    if (index < 0 || index >= images.count || at.empty() || target == nullptr) return;
    if (!drawDc_) drawDc_.reset(::CreateCompatibleDC(nullptr));
    const int perStrip = images.imagesPerStrip();
    HBITMAP source = strip(images, index / perStrip);
    if (!drawDc_ || source == nullptr) return;
    Selection selected(drawDc_.get(), source);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, at.left, at.top, at.width, at.height, drawDc_.get(), 0,
                 (index % perStrip) * images.size.height, images.size.width, images.size.height, blend);
}

}  // namespace tolvane::win32
