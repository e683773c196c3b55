#pragma once
// The painter port: what the menu draws, in the order it draws it, without any
// knowledge of the drawing system. A painter draws into one back buffer per paint.
#include <string_view>

#include "core/menu/menu_geometry.hpp"
#include "core/menu/menu_style.hpp"

namespace tolvane::menu {

// How a header, an item or a scroll button responds to the mouse.
enum class PartState {
    Normal,
    Hot,      // the mouse is over it
    Pressed,  // the button went down on it and the mouse is still over it
};

enum class ScrollDirection { Up, Down };

// A group header. The image comes from the group image list; -1 (or an index the
// list lacks) draws none. The text is centred in textRect, cut with an ellipsis.
struct HeaderPaint {
    Rect rect;
    Rect imageRect;  // empty when the header has no image
    Rect textRect;
    std::u16string_view text;
    int image = -1;
    PartState state = PartState::Normal;
    bool open = false;  // this group's items are the ones shown
    const MenuFont& font;
    Color textColor = kBlack;
};

// An item row. The image comes from the item image list; the text is left-aligned and
// vertically centred in textRect, cut with an ellipsis. Nothing is drawn outside clip.
struct ItemPaint {
    Rect rect;
    Rect clip;
    Rect imageRect;  // empty when the item has no image
    Rect textRect;
    std::u16string_view text;
    int image = -1;
    PartState state = PartState::Normal;
    const MenuFont& font;
    Color textColor = kBlack;
};

// A button that scrolls the open group's items by one row; disabled at either end.
struct ScrollButtonPaint {
    Rect rect;
    ScrollDirection direction = ScrollDirection::Up;
    bool enabled = true;
    PartState state = PartState::Normal;
    Rect clip;  // nothing is drawn outside it (the group's area while it slides)
};

class MenuPainter {
public:
    MenuPainter() = default;
    MenuPainter(const MenuPainter&) = delete;
    MenuPainter& operator=(const MenuPainter&) = delete;
    virtual ~MenuPainter() = default;

    // Fills the rectangle with a solid colour.
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // Draws a group header as a raised button with its image and text.
    virtual void drawHeader(const HeaderPaint& header) = 0;
    // Draws an item row (its background is already filled) with a highlight for hot or pressed.
    virtual void drawItem(const ItemPaint& item) = 0;
    // Draws a scroll button with an arrow in its direction.
    virtual void drawScrollButton(const ScrollButtonPaint& button) = 0;
};

}  // namespace tolvane::menu
