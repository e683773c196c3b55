#include "core/presets/menu_building.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/platform/dpi_scale.hpp"
#include "core/presets/preset_fonts.hpp"
#include "core/presets/preset_names.hpp"

namespace tolvane::presets {
namespace {

using menu::ImageListKind;

// Adds each icon file to an image list once, however many groups or items show it.
class IconLoader {
public:
    IconLoader(const MenuBuildPorts& ports, std::u16string_view presetFolder, ImageListKind list)
        : ports_(ports), folder_(presetFolder), list_(list) {}

    // The image index of the icon file, or kNoImage when it cannot be shown.
    int imageOf(const std::u16string& icon) {
        if (icon.empty()) return menu::RollupMenu::kNoImage;
        auto [known, added] = indices_.try_emplace(icon, menu::RollupMenu::kNoImage);
        if (added && isInsideFolder(icon)) {
            // By the file's version: an icon shown before is not read or decoded again.
            const std::u16string path = folder_ + icon;
            if (std::optional<platform::FileStamp> stamp = ports_.files.fileStamp(path))
                known->second =
                    ports_.images.addFile(list_, {path, *stamp, [&] { return ports_.files.readBytes(path); }});
        }
        return known->second < 0 ? menu::RollupMenu::kNoImage : known->second;
    }

private:
    const MenuBuildPorts& ports_;
    std::u16string folder_;
    ImageListKind list_;
    std::map<std::u16string, int> indices_;
};

menu::Size imageSizeOf(const json::JsonDocument& document, int dpi) {
    auto side = [dpi](int value) { return std::min(platform::scaleToDpi(imageSideOf(value), dpi), kMaxImageSide); };
    return menu::Size{side(document.getIntW(u"icon_w")), side(document.getIntW(u"icon_h"))};
}

// Sizes, fonts and colours; a later font sets the header height over menu_h, as the menu does.
void applyLooks(const json::JsonDocument& document, menu::RollupMenu& menu, int dpi) {
    menu.setDpi(dpi);
    // Every build starts from the default fonts and colours: a preset without fonts of its
    // own does not inherit those of the preset shown before it, so it looks the same
    // whichever preset came first.
    menu.setGroupTextColor(menu::kBlack);
    menu.setGroupFont(menu::MenuFont{});
    menu.setItemTextColor(menu::kBlack);
    menu.setItemFont(menu::MenuFont{});

    const int groupHeight = document.getIntW(u"menu_h");
    menu.setGroupHeight(
        platform::scaleToDpi(groupHeight > 0 ? groupHeight : menu::RollupMenu::kDefaultGroupHeight, dpi));
    menu.setScrollSpeed(platform::scaleToDpi(document.getIntW(u"scrollSpeed"), dpi));
    for (std::u16string_view key : {kItemsFont, kMenusFont})
        if (document.hasKeyW(key)) applyFontChoice(menu, key, fontChoiceOf(document, key));
}

}  // namespace

int imageSideOf(int value) { return value <= 0 ? kDefaultImageSide : std::min(value, kMaxImageSide); }

void buildMenu(const json::JsonDocument& document, const MenuBuildPorts& ports, std::u16string_view presetFolder,
               int dpi, std::optional<std::u16string_view> openGroup) {
    menu::RollupMenu& menu = ports.menu;
    menu.clearGroups();

    const menu::Size imageSize = imageSizeOf(document, dpi);
    ports.images.reset(ImageListKind::Groups, imageSize);
    ports.images.reset(ImageListKind::Items, imageSize);
    menu.setGroupImageSize(imageSize);
    menu.setItemImageSize(imageSize);
    applyLooks(document, menu, dpi);

    const bool groupTexts = document.getBoolW(u"menuTextShow");
    const bool itemTexts = document.getBoolW(u"itemTextShow");
    const bool groupIcons = document.getBoolW(u"menuIconShow");
    const bool itemIcons = document.getBoolW(u"itemIconShow");
    IconLoader groupImages(ports, presetFolder, ImageListKind::Groups);
    IconLoader itemImages(ports, presetFolder, ImageListKind::Items);

    std::vector<std::u16string> groupNames;
    document.memberNamesW(u"items", groupNames);
    std::vector<std::u16string> itemNames;
    int selected = menu::RollupMenu::kNoGroup;
    int named = menu::RollupMenu::kNoGroup;
    for (int g = 0; g < static_cast<int>(groupNames.size()); ++g) {
        const json::JsonDocument group = document.getAtW(u"items", g);
        menu.insertGroup(groupTexts ? groupNames[g] : std::u16string());
        menu.setGroupDocumentIndex(g, g);
        menu.setGroupTip(g, group.getTextW(u"tip"));
        if (group.getBoolW(u"selected")) selected = g;
        if (openGroup && named == menu::RollupMenu::kNoGroup && groupNames[g] == *openGroup) named = g;
        if (groupIcons) menu.setGroupImage(g, groupImages.imageOf(group.getTextW(u"icon")));

        itemNames.clear();
        group.memberNamesW(u"items", itemNames);
        for (int i = 0; i < static_cast<int>(itemNames.size()); ++i) {
            const json::JsonDocument item = group.getAtW(u"items", i);
            const int image = itemIcons ? itemImages.imageOf(item.getTextW(u"icon")) : menu::RollupMenu::kNoImage;
            menu.insertItem(itemTexts ? itemNames[i] : std::u16string(), g, menu::RollupMenu::kAppend, image);
            menu.setItemDocumentIndex(g, i, i);
            menu.setItemTip(g, i, item.getTextW(u"tip"));
        }
    }
    menu.openGroupAtOnce(named != menu::RollupMenu::kNoGroup ? named : selected);
}

void MenuBuilder::build(const json::JsonDocument& document, std::u16string_view documentPath,
                        std::u16string_view presetFolder, int dpi) {
    rememberOpenGroup();
    std::optional<std::u16string_view> openGroup;
    if (auto found = openGroups_.find(std::u16string(documentPath)); found != openGroups_.end())
        openGroup = found->second;
    buildMenu(document, ports_, presetFolder, dpi, openGroup);
    builtPath_ = documentPath;
    builtGroups_.clear();
    document.memberNamesW(u"items", builtGroups_);
}

// The group open now, by name: the user's last choice in the document the menu shows.
void MenuBuilder::rememberOpenGroup() {
    if (builtPath_.empty()) return;
    const menu::MenuGroup* open = ports_.menu.findGroup(ports_.menu.currentGroup());
    if (open == nullptr || open->documentIndex < 0 || open->documentIndex >= static_cast<int>(builtGroups_.size())) {
        openGroups_.erase(builtPath_);
        return;
    }
    openGroups_[builtPath_] = builtGroups_[open->documentIndex];
}

}  // namespace tolvane::presets
