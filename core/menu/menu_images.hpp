#pragma once
// The menu's two image lists (group headers, items), filled from image files. Each
// list holds images of one size; indices count from 0 in the order images were added.
#include <optional>
#include <string_view>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_style.hpp"

namespace tolvane::menu {

enum class ImageListKind { Groups, Items };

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
};

}  // namespace tolvane::menu
