#pragma once
// The menu's two image lists (group headers, items), filled from image files. Each
// list holds images of one size; indices count from 0 in the order images were added.
// Decoded images are kept by the file they came from, so a switch back to a preset
// decodes none of its icons again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_style.hpp"
#include "core/platform/file_system.hpp"

namespace tolvane::menu {

enum class ImageListKind { Groups, Items };

// An image file to add: where it is, which version of it is there now, and how to read it.
struct ImageFile {
    std::u16string_view path;
    platform::FileStamp stamp;
    std::function<std::optional<std::string>()> read;  // the file's bytes; nothing when they cannot be read
};

class MenuImages {
public:
    MenuImages() = default;
    MenuImages(const MenuImages&) = delete;
    MenuImages& operator=(const MenuImages&) = delete;
    virtual ~MenuImages() = default;

    // Empties the list and sets the size of its images in device pixels (clamped to 1..256).
    virtual void reset(ImageListKind list, Size imageSize) = 0;
    // Decodes an image file (PNG, ICO, BMP, JPG, GIF) scaled to the list's size. An image
    // without alpha treats `transparent` (by default its top-left pixel's colour) as clear.
    // The new index, or -1 when the bytes are not an image.
    [[nodiscard]] virtual int add(ImageListKind list, std::string_view fileBytes,
                                  std::optional<Color> transparent = std::nullopt) = 0;
    // As add, for a file: the image decoded before from this version of the file at this
    // size is taken as it was, without reading the file; otherwise it is read and decoded.
    [[nodiscard]] virtual int addFile(ImageListKind list, const ImageFile& file,
                                      std::optional<Color> transparent = std::nullopt) = 0;
};

// What a decoded image is kept by: the file, its version, and the size and clear colour
// it was decoded at. Another version of the file is another image.
struct DecodedImageKey {
    std::u16string path;
    platform::FileStamp stamp;
    Size size;
    std::optional<Color> transparent;
    friend bool operator==(const DecodedImageKey&, const DecodedImageKey&) = default;
};

// Decoded pixels kept by their key, the least recently used dropped first once the kept
// pixels would pass a bound in bytes. Pixels are 32-bit values, whatever they mean.
class DecodedImageCache {
public:
    using Pixels = std::vector<std::uint32_t>;
    // About 8 MB: over two hundred 64 x 64 icons, or thirty at the largest size.
    static constexpr std::size_t kDefaultMaxBytes = 8u << 20;

    explicit DecodedImageCache(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}
    DecodedImageCache(const DecodedImageCache&) = delete;
    DecodedImageCache& operator=(const DecodedImageCache&) = delete;

    // The pixels kept for the key, which become the most recently used; nullptr when none
    // are kept. The pointer lasts until the next insert.
    [[nodiscard]] const Pixels* find(const DecodedImageKey& key);
    // Keeps the pixels as the most recently used, in place of any other version of the same
    // file at the same size, and drops the least recently used until the bound holds. Pixels
    // larger than the bound are not kept.
    void insert(DecodedImageKey key, Pixels pixels);
    void clear();

    [[nodiscard]] std::size_t bytes() const noexcept { return bytes_; }
    [[nodiscard]] std::size_t images() const noexcept { return entries_.size(); }
    [[nodiscard]] std::size_t maxBytes() const noexcept { return maxBytes_; }

private:
    struct Entry {
        DecodedImageKey key;
        Pixels pixels;
    };
    using Entries = std::list<Entry>;  // most recently used first

    // The key's text without its version: one file at one size and clear colour.
    [[nodiscard]] static std::u16string slotOf(const DecodedImageKey& key);
    void erase(Entries::iterator entry);

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    Entries entries_;
    std::unordered_map<std::u16string, Entries::iterator> slots_;
};

}  // namespace tolvane::menu
