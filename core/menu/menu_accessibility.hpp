#pragma once
// What the roll-up menu shows a screen reader or an automation tool: the bar as a named
// client, and one child per shown header and item, in the order they stand on screen
// (the headers above the open group, its items, the headers below). The window turns
// these into accessible objects; child ids there are the 1-based positions here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_layout.hpp"

namespace tolvane::menu {

class RollupMenu;

enum class AccessibleRole {
    Header,  // a button that opens its group
    Item,    // a push button
};

struct AccessibleStates {
    bool expanded = false;   // a header whose group is open
    bool collapsed = false;  // a header whose group is shut
    bool hot = false;        // under the pointer
    bool pressed = false;    // a press that began on it is over it
    bool disabled = false;   // an item a click does nothing with
    bool checked = false;    // an item that holds a key down or shows a pin
    bool offscreen = false;  // a row scrolled out of the open group's area
    friend bool operator==(const AccessibleStates&, const AccessibleStates&) = default;
};

struct AccessibleNode {
    AccessibleRole role = AccessibleRole::Item;
    MenuHit part;                // what a click on it clicks
    std::u16string name;         // the caption; the tip's text for a part without one
    std::u16string description;  // the tip's text without its markup
    AccessibleStates states;
    Rect rect;  // client pixels; a scrolled-out row keeps the place it would have
    std::u16string defaultAction;
    friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// Default actions, as a screen reader offers them.
inline constexpr std::u16string_view kOpenAction = u"open";    // a header whose group is shut
inline constexpr std::u16string_view kClickAction = u"click";  // an item, and the open group's header

// The shown headers and items, on screen order.
[[nodiscard]] std::vector<AccessibleNode> accessibleNodes(const RollupMenu& menu);

// The position of the node under the point; none on empty space or a scroll button.
[[nodiscard]] std::optional<int> accessibleNodeAt(const std::vector<AccessibleNode>& nodes, Point point);

// The position of the node showing the part; none when it shows nothing.
[[nodiscard]] std::optional<int> accessibleNodeOf(const std::vector<AccessibleNode>& nodes, const MenuHit& part);

// The plain text of tip markup: its runs one after the other, a line break as "\n".
[[nodiscard]] std::u16string tipPlainText(std::u16string_view markup);

// The bar's own name: "Tolvane — <preset> — <program>", leaving out what is empty.
[[nodiscard]] std::u16string barAccessibleName(std::u16string_view preset, std::u16string_view program);

}  // namespace tolvane::menu
