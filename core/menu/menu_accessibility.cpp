#include "core/menu/menu_accessibility.hpp"

#include <utility>

#include "core/menu/menu_painter.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/menu/tip_markup.hpp"

namespace tolvane::menu {
namespace {

// A part without a caption (an icon alone) is named by its tip, so it is not read as a nameless button.
std::u16string accessibleName(const std::u16string& caption, const std::u16string& description) {
    return caption.empty() ? description : caption;
}

AccessibleNode headerNode(const RollupMenu& menu, const HeaderBox& header) {
    const MenuGroup& group = *menu.findGroup(header.group);
    const MenuHit part{MenuPart::Header, header.group};
    const bool open = menu.currentGroup() == header.group;
    AccessibleNode node;
    node.role = AccessibleRole::Header;
    node.part = part;
    node.description = tipPlainText(group.tip);
    node.name = accessibleName(group.text, node.description);
    node.states.expanded = open;
    node.states.collapsed = !open;
    node.rect = header.rect;
    node.defaultAction = open ? kClickAction : kOpenAction;
    return node;
}

void addItemNodes(const RollupMenu& menu, const AreaBox& area, std::vector<AccessibleNode>& nodes) {
    const MenuGroup& group = *menu.findGroup(area.group);
    const Rect visible = area.rows.intersect(area.rect);
    for (int i = 0; i < static_cast<int>(group.items.size()); ++i) {
        const MenuItem& item = group.items[i];
        AccessibleNode node;
        node.role = AccessibleRole::Item;
        node.part = MenuHit{MenuPart::Item, area.group, i};
        node.description = tipPlainText(item.tip);
        node.name = accessibleName(item.text, node.description);
        const Rect row = area.rowRect(i);
        const Rect shown = row.intersect(visible);
        node.states.offscreen = shown.empty();
        node.rect = shown.empty() ? row : shown;
        node.states.disabled = item.marks.inert;
        node.states.checked = item.marks.checked;
        node.defaultAction = kClickAction;
        nodes.push_back(std::move(node));
    }
}

}  // namespace

std::vector<AccessibleNode> accessibleNodes(const RollupMenu& menu) {
    const MenuLayout layout = menu.layout();
    const AreaBox* open = layout.openArea();
    std::vector<AccessibleNode> nodes;
    for (const HeaderBox& header : layout.headers) {
        nodes.push_back(headerNode(menu, header));
        if (open != nullptr && header.group == open->group) addItemNodes(menu, *open, nodes);
    }
    for (AccessibleNode& node : nodes) {
        const PartState state = menu.partState(node.part);
        node.states.hot = state == PartState::Hot || state == PartState::Pressed;
        node.states.pressed = state == PartState::Pressed;
    }
    return nodes;
}

std::optional<int> accessibleNodeAt(const std::vector<AccessibleNode>& nodes, Point point) {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (!nodes[i].states.offscreen && nodes[i].rect.contains(point)) return i;
    return std::nullopt;
}

std::optional<int> accessibleNodeOf(const std::vector<AccessibleNode>& nodes, const MenuHit& part) {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (nodes[i].part == part) return i;
    return std::nullopt;
}

std::u16string tipPlainText(std::u16string_view markup) {
    std::u16string text;
    for (const TipRun& run : parseTipMarkup(markup).runs) {
        if (!text.empty()) text.append(static_cast<std::size_t>(run.lineBreaksBefore), u'\n');
        text += run.text;
    }
    while (!text.empty() && text.back() == u'\n') text.pop_back();
    return text;
}

std::u16string barAccessibleName(std::u16string_view preset, std::u16string_view program) {
    std::u16string name = u"Tolvane";
    for (const std::u16string_view part : {preset, program}) {
        if (part.empty()) continue;
        name += u" \u2014 ";
        name += part;
    }
    return name;
}

}  // namespace tolvane::menu
