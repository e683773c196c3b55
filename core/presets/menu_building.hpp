#pragma once
// Builds the roll-up menu from a preset document: one group per member of `items`,
// one item per member of a group's `items`, with texts, tips, icons, fonts and heights.
// Groups and items are read by their position in the document, never through paths
// made of their names, so a name with ".", "[", "]" or "\" finds its own values; each
// keeps that position (its document index) for the click handlers.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The group named openGroup (its member name in `items`) opens when the document has it,
// else the last one marked `selected`; either opens at once, without the slide.
void buildMenu(const json::JsonDocument& document, const MenuBuildPorts& ports, std::u16string_view presetFolder,
               int dpi, std::optional<std::u16string_view> openGroup = std::nullopt);

// Builds the menu from the documents the bar shows, and remembers for each document
// (by its file) the group that was open when the menu was built from another one, so
// that coming back to a document shows the group the user left open, at once. The
// document's `selected` decides only its first showing, or when that group is gone.
// The memory lasts as long as the builder.
class MenuBuilder {
public:
    explicit MenuBuilder(MenuBuildPorts ports) : ports_(ports) {}

    // Builds the menu from the document read from documentPath.
    void build(const json::JsonDocument& document, std::u16string_view documentPath, std::u16string_view presetFolder,
               int dpi);

private:
    void rememberOpenGroup();

    MenuBuildPorts ports_;
    std::u16string builtPath_;                             // the document the menu shows now
    std::vector<std::u16string> builtGroups_;              // its group names, by document index
    std::map<std::u16string, std::u16string> openGroups_;  // document path -> group name
};

}  // namespace tolvane::presets
