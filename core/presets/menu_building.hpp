#pragma once
// Builds the roll-up menu from a preset document: one group per member of `items`,
// one item per member of a group's `items`, with texts, tips, icons, fonts and heights.
// Groups and items are read by their position in the document, never through paths
// made of their names, so a name with ".", "[", "]" or "\" finds its own values; each
// keeps that position (its document index) for the click handlers.
#include <string_view>

#include "core/json/json_document.hpp"
#include "core/menu/menu_images.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/platform/file_system.hpp"

namespace tolvane::presets {

inline constexpr int kDefaultImageSide = 16;
inline constexpr int kMaxImageSide = 256;

// icon_w or icon_h as an image side in 96-DPI pixels: 0 or less gives 16, above 256 gives 256.
[[nodiscard]] int imageSideOf(int value);

struct MenuBuildPorts {
    menu::RollupMenu& menu;
    menu::MenuImages& images;
    const platform::FileSystem& files;
};

// Replaces the menu's content and looks with the document's; icon paths are relative to
// presetFolder (paths that would leave it, and files that are missing, give no image).
// Preset sizes are scaled to dpi. Fonts and colours missing from the document are the defaults.
void buildMenu(const json::JsonDocument& document, const MenuBuildPorts& ports, std::u16string_view presetFolder,
               int dpi);

}  // namespace tolvane::presets
