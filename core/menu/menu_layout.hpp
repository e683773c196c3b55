#pragma once
// Where the menu's parts lie: headers of the groups up to the open one stacked at the
// top, the open group's item area, the later headers stacked at the bottom. An area
// whose rows do not fit gets scroll buttons at its top and bottom and scrolls by whole
// rows, but its last step stops where the last row meets the bottom, so no gap shows
// under it. While a group slides open, the closing group's area shrinks by what the
// opening one gains, so the headers between them move.
#include <vector>

#include "core/menu/menu_geometry.hpp"

namespace tolvane::menu {

// The menu's fixed sizes at 96 dots per inch.
inline constexpr int kScrollButtonHeight = 14;
inline constexpr int kContentPadding = 4;    // around images and texts in headers and rows
inline constexpr int kGroupFontMargin = 14;  // header height over the group font's pixel height
inline constexpr int kRowPadding = 4;        // above and below a row's content

// The fixed sizes in pixels at a monitor's resolution, scaled like every preset size.
struct MenuMetrics {
    int scrollButtonHeight = kScrollButtonHeight;
    int contentPadding = kContentPadding;
    int groupFontMargin = kGroupFontMargin;
    int rowPadding = kRowPadding;

    [[nodiscard]] static MenuMetrics atDpi(int dpi);
    friend bool operator==(const MenuMetrics&, const MenuMetrics&) = default;
};

enum class MenuPart { None, Header, Item, ScrollUp, ScrollDown };

// What lies under a point.
struct MenuHit {
    MenuPart part = MenuPart::None;
    int group = -1;  // for every part but None
    int item = -1;   // for Item
    friend bool operator==(const MenuHit&, const MenuHit&) = default;
};

struct HeaderBox {
    int group = -1;
    Rect rect;
};

// The item area of a group that is open or sliding shut.
struct AreaBox {
    int group = -1;
    bool open = false;  // the open group's area; the other one is sliding shut
    Rect rect;          // the part shown now; rows and buttons outside it are hidden
    Rect rows;          // where rows are drawn: the full area less the scroll buttons
    int rowHeight = 1;
    int rowCount = 0;
    int firstRow = 0;  // the row at the top of `rows` (scrolled to the end: the first whole row)
    int maxFirstRow = 0;
    int scrollOffset = 0;  // pixels of rows above `rows`: firstRow's, or less at the end
    bool scrolls = false;  // the rows do not fit: the buttons are shown
    Rect upButton;
    Rect downButton;

    [[nodiscard]] bool canScrollUp() const { return firstRow > 0; }
    [[nodiscard]] bool canScrollDown() const { return firstRow < maxFirstRow; }
    // Where a row lies (rows above firstRow lie above `rows`).
    [[nodiscard]] Rect rowRect(int item) const;
    // The first row with any part in `rows`.
    [[nodiscard]] int firstShownRow() const { return scrollOffset / rowHeight; }
    // Rows that fit `rows` whole, at least one: a page for the wheel.
    [[nodiscard]] int pageRows() const;
};

struct MenuLayout {
    std::vector<HeaderBox> headers;  // one per group, in order
    std::vector<AreaBox> areas;      // none, the open group's, and one sliding shut

    [[nodiscard]] MenuHit hitTest(Point point) const;
    // The open group's area; nullptr when no group is open.
    [[nodiscard]] const AreaBox* openArea() const;
    // The rectangle of a header, an item or a scroll button; empty for None.
    [[nodiscard]] Rect partRect(const MenuHit& part) const;
};

// What the layout needs to know of a group that shows its area.
struct AreaInputs {
    int group = -1;
    bool open = false;
    int height = 0;  // shown height; the full area's when nothing slides
    int rowCount = 0;
    int rowHeight = 1;
    int firstRow = 0;  // clamped to the rows that can be scrolled to
};

struct LayoutInputs {
    Size client;
    int groupHeight = 20;
    int groupCount = 0;
    std::vector<AreaInputs> areas;
    MenuMetrics metrics;
};

[[nodiscard]] MenuLayout layOutMenu(const LayoutInputs& inputs);

// The height of the open group's area: the client less every header, never below 0.
[[nodiscard]] int fullAreaHeight(Size client, int groupHeight, int groupCount);

// The highest first row of a group whose area is areaHeight tall: 0 when all rows fit,
// else the first one that shows the last row whole at the bottom (rows less than whole
// steps: the row above it is partly shown).
[[nodiscard]] int maxFirstRow(int areaHeight, int rowCount, int rowHeight,
                              int scrollButtonHeight = kScrollButtonHeight);

// What a header or a row has in its image place.
enum class ImageSlot {
    None,   // no place: the text starts at the padding
    Empty,  // no image, but the place is kept so the text lines up with the rows that have one
    Image,
};

// Image and text places inside a header or a row. A box without text centres its image.
struct ContentRects {
    Rect image;  // empty without an image
    Rect text;
};
[[nodiscard]] ContentRects contentRects(const Rect& box, Size imageSize, ImageSlot slot, bool hasText,
                                        int padding = kContentPadding);

}  // namespace tolvane::menu
