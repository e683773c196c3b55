#include "win32/item_editor/icon_preview.hpp"

#include <cstring>
#include <optional>
#include <string>

#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

// The file's bytes; nothing when it cannot be read or is too large to be an icon.
std::optional<std::string> readSmallFile(std::u16string_view path, std::uint64_t limit) {
    FileHandle file(::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > limit)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr) ||
            read == 0)
            return std::nullopt;
        done += read;
    }
    return bytes;
}

}  // namespace

bool IconPreview::load(std::u16string_view path, int side) {
    clear();
    path_ = path;
    if (path.empty() || side <= 0) return false;
    const std::optional<std::string> bytes = readSmallFile(path, kMaxFileBytes);
    if (!bytes) return false;
    const std::optional<PremultipliedPixels> pixels = decoder_.decode(*bytes, {side, side}, std::nullopt);
    if (!pixels || pixels->size() != static_cast<std::size_t>(side) * side) return false;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    Bitmap made(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made || bits == nullptr) return false;
    std::memcpy(bits, pixels->data(), pixels->size() * 4);
    bitmap_ = std::move(made);
    side_ = side;
    return true;
}

void IconPreview::clear() noexcept {
    bitmap_.reset();
    side_ = 0;
    path_.clear();
}

void IconPreview::draw(HDC target, const RECT& area) const {
    if (!bitmap_) return;
    MemoryDc source(::CreateCompatibleDC(target));
    if (!source) return;
    Selection selected(source.get(), bitmap_.get());
    const int x = area.left + (area.right - area.left - side_) / 2;
    const int y = area.top + (area.bottom - area.top - side_) / 2;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(target, x, y, side_, side_, source.get(), 0, 0, side_, side_, blend);
}

}  // namespace tolvane::win32
