#include "core/menu/menu_layout.hpp"

#include <algorithm>

#include "core/platform/dpi_scale.hpp"

namespace tolvane::menu {

MenuMetrics MenuMetrics::atDpi(int dpi) {
    auto scaled = [dpi](int size) { return platform::scaleToDpi(size, dpi); };
    return MenuMetrics{scaled(kScrollButtonHeight), scaled(kContentPadding), scaled(kGroupFontMargin),
                       scaled(kRowPadding)};
}

Rect AreaBox::rowRect(int item) const {
    return Rect{rows.left, rows.top + item * rowHeight - scrollOffset, rows.width, rowHeight};
}

int AreaBox::pageRows() const { return std::max(1, rows.height / rowHeight); }

int fullAreaHeight(Size client, int groupHeight, int groupCount) {
    return std::max(0, client.height - groupHeight * groupCount);
}

namespace {

long long rowsTotal(int rowCount, int rowHeight) { return static_cast<long long>(rowCount) * rowHeight; }

// How far the rows scroll at most: the last row's bottom at the bottom of a rowsHeight place.
long long maxScrollOffset(int rowsHeight, int rowCount, int rowHeight) {
    return std::max(0LL, rowsTotal(rowCount, rowHeight) - rowsHeight);
}

}  // namespace

int maxFirstRow(int areaHeight, int rowCount, int rowHeight, int scrollButtonHeight) {
    rowHeight = std::max(1, rowHeight);
    if (rowCount <= 0 || rowsTotal(rowCount, rowHeight) <= areaHeight) return 0;
    const int rowsHeight = std::max(0, areaHeight - 2 * scrollButtonHeight);
    const long long steps = (maxScrollOffset(rowsHeight, rowCount, rowHeight) + rowHeight - 1) / rowHeight;
    return static_cast<int>(std::min<long long>(steps, rowCount - 1));
}

MenuLayout layOutMenu(const LayoutInputs& inputs) {
    MenuLayout layout;
    const int width = inputs.client.width;
    const int full = fullAreaHeight(inputs.client, inputs.groupHeight, inputs.groupCount);
    const int button = inputs.metrics.scrollButtonHeight;
    int y = 0;
    for (int g = 0; g < inputs.groupCount; ++g) {
        layout.headers.push_back(HeaderBox{g, Rect{0, y, width, inputs.groupHeight}});
        y += inputs.groupHeight;
        for (const AreaInputs& area : inputs.areas) {
            if (area.group != g) continue;
            AreaBox box;
            box.group = g;
            box.open = area.open;
            box.rect = Rect{0, y, width, std::clamp(area.height, 0, full)};
            box.rowHeight = std::max(1, area.rowHeight);
            box.rowCount = std::max(0, area.rowCount);
            box.maxFirstRow = maxFirstRow(full, box.rowCount, box.rowHeight, button);
            box.firstRow = std::clamp(area.firstRow, 0, box.maxFirstRow);
            // Rows and buttons sit where they will be once the area is fully open; the
            // shown rectangle uncovers them from the top.
            box.scrolls = rowsTotal(box.rowCount, box.rowHeight) > full;
            if (box.scrolls) {
                box.upButton = Rect{0, y, width, button};
                box.downButton = Rect{0, y + full - button, width, button};
                box.rows = Rect{0, y + button, width, std::max(0, full - 2 * button)};
                box.scrollOffset =
                    static_cast<int>(std::min(rowsTotal(box.firstRow, box.rowHeight),
                                              maxScrollOffset(box.rows.height, box.rowCount, box.rowHeight)));
            } else {
                box.rows = Rect{0, y, width, full};
            }
            y += box.rect.height;
            layout.areas.push_back(box);
        }
    }
    return layout;
}

const AreaBox* MenuLayout::openArea() const {
    for (const AreaBox& area : areas)
        if (area.open) return &area;
    return nullptr;
}

MenuHit MenuLayout::hitTest(Point point) const {
    for (const HeaderBox& header : headers)
        if (header.rect.contains(point)) return MenuHit{MenuPart::Header, header.group};
    const AreaBox* area = openArea();
    if (area == nullptr || !area->rect.contains(point)) return MenuHit{};
    if (area->scrolls && area->upButton.contains(point)) return MenuHit{MenuPart::ScrollUp, area->group};
    if (area->scrolls && area->downButton.contains(point)) return MenuHit{MenuPart::ScrollDown, area->group};
    if (!area->rows.contains(point)) return MenuHit{};
    const int row = (point.y - area->rows.top + area->scrollOffset) / area->rowHeight;
    if (row >= area->rowCount) return MenuHit{};
    return MenuHit{MenuPart::Item, area->group, row};
}

Rect MenuLayout::partRect(const MenuHit& part) const {
    switch (part.part) {
        case MenuPart::None:
            break;
        case MenuPart::Header:
            for (const HeaderBox& header : headers)
                if (header.group == part.group) return header.rect;
            break;
        case MenuPart::Item:
        case MenuPart::ScrollUp:
        case MenuPart::ScrollDown:
            for (const AreaBox& area : areas) {
                if (area.group != part.group) continue;
                if (part.part == MenuPart::ScrollUp) return area.upButton;
                if (part.part == MenuPart::ScrollDown) return area.downButton;
                return area.rowRect(part.item).intersect(area.rows).intersect(area.rect);
            }
            break;
    }
    return Rect{};
}

ContentRects contentRects(const Rect& box, Size imageSize, ImageSlot slot, bool hasText, int padding) {
    ContentRects parts;
    const int innerLeft = box.left + padding;
    const int innerRight = box.right() - padding;
    int textLeft = innerLeft;
    if (slot != ImageSlot::None && imageSize.width > 0 && imageSize.height > 0) {
        const int imageLeft = hasText ? innerLeft : box.left + (box.width - imageSize.width) / 2;
        if (slot == ImageSlot::Image)
            parts.image =
                Rect{imageLeft, box.top + (box.height - imageSize.height) / 2, imageSize.width, imageSize.height};
        textLeft = imageLeft + imageSize.width + padding;
    }
    parts.text = Rect{textLeft, box.top, std::max(0, innerRight - textLeft), box.height};
    return parts;
}

}  // namespace tolvane::menu
