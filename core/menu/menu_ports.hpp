#pragma once
// What the menu model reports and asks for: the bar's handlers (events), the window
// that shows it (host) and the tooltip window. Coordinates are client pixels.
#include <string_view>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_layout.hpp"
#include "core/menu/menu_style.hpp"
#include "core/menu/tip_markup.hpp"

namespace tolvane::menu {

// A group as the click events name it: its index in the menu and its position in the preset document.
struct GroupRef {
    int group = -1;
    int documentIndex = -1;
    friend bool operator==(const GroupRef&, const GroupRef&) = default;
};

// An item as the click events name it; group is always the open group.
struct ItemRef {
    int group = -1;
    int item = -1;
    int groupDocumentIndex = -1;
    int documentIndex = -1;
    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// The bar's handlers. A handler may rebuild the menu; the menu copes with that.
// Every left press on a header, an item or empty space raises leftPressed, so a long
// press drags the bar from anywhere on it; the owner of the drag calls
// RollupMenu::cancelPress once the press became a drag, and its release then clicks
// nothing. A press on a scroll button is the menu's alone: holding it scrolls.
// Right presses and double clicks on a header or an item are the menu's too: no
// rightPressed or doubleClicked for them, only the click events.
class MenuEvents {
public:
    MenuEvents() = default;
    MenuEvents(const MenuEvents&) = delete;
    MenuEvents& operator=(const MenuEvents&) = delete;
    virtual ~MenuEvents() = default;

    // Left button up over the header it went down on; raised before that group opens.
    virtual void groupClicked(GroupRef group) = 0;
    // Left button up over the item it went down on.
    virtual void itemClicked(ItemRef item) = 0;
    // Right button up over the header it went down on.
    virtual void groupRightClicked(GroupRef group) = 0;
    // Right button up over the item it went down on.
    virtual void itemRightClicked(ItemRef item) = 0;
    // Left press (or the second press of a double click on a header or item) anywhere but
    // on a scroll button; raised after the menu took the press, before any click.
    virtual void leftPressed(Point point) = 0;
    // Right press on no header or item: the bar opens its context menu here.
    virtual void rightPressed(Point point) = 0;
    // Left button up after every left press or double click the menu saw, its own ones
    // included; raised before any click event, also when the button goes up outside the control.
    virtual void leftReleased(Point point) = 0;
    // Double click on no header, item or scroll button.
    virtual void doubleClicked(Point point) = 0;
};

// The window that shows the menu.
class MenuHost {
public:
    MenuHost() = default;
    MenuHost(const MenuHost&) = delete;
    MenuHost& operator=(const MenuHost&) = delete;
    virtual ~MenuHost() = default;

    // The menu looks different now: paint it again soon.
    virtual void invalidate() = 0;
    // Sends all mouse input to the control (true) or lets go of it. A capture taken
    // from the window otherwise is reported back through RollupMenu::captureLost.
    virtual void captureMouse(bool capture) = 0;
    // The font's pixel height: its point size at the screen's resolution (the character
    // height without internal leading); for size 0, that of the font the system picks.
    [[nodiscard]] virtual int fontPixelHeight(const MenuFont& font) const = 0;
    // The width in pixels of the text on one line in the font, as the window draws it.
    [[nodiscard]] virtual int textWidth(std::u16string_view text, const MenuFont& font) const = 0;
    // Headers or items came or went, or another group opened: screen readers read the menu again.
    virtual void structureChanged() {}
    // The part under the pointer changed (None: nothing of the menu's): a screen reader names it.
    virtual void hotChanged(const MenuHit& hot) { static_cast<void>(hot); }
};

// The tooltip window.
class TooltipPort {
public:
    TooltipPort() = default;
    TooltipPort(const TooltipPort&) = delete;
    TooltipPort& operator=(const TooltipPort&) = delete;
    virtual ~TooltipPort() = default;

    // Shows the tip near the pointer, clear of the target (the header or item it
    // belongs to) where the screen allows; replaces a tip already shown.
    virtual void show(const TipContent& tip, Point pointer, const Rect& target) = 0;
    // Hides the tip; nothing happens when none is shown.
    virtual void hide() = 0;
};

}  // namespace tolvane::menu
