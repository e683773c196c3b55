#include "core/menu/menu_layout.hpp"

#include <gtest/gtest.h>

namespace tolvane::menu {
namespace {

std::vector<int> headerTops(const MenuLayout& layout) {
    std::vector<int> tops;
    for (const HeaderBox& header : layout.headers) tops.push_back(header.rect.top);
    return tops;
}

// Three 20-pixel headers on a 100 x 200 client leave a 140-pixel area.
LayoutInputs threeGroups(std::vector<AreaInputs> areas) {
    return LayoutInputs{{100, 200}, 20, 3, std::move(areas), {}};
}

TEST(MenuLayout, WithoutAnOpenGroupHeadersStackAtTheTop) {
    const MenuLayout layout = layOutMenu(threeGroups({}));
    EXPECT_EQ(headerTops(layout), (std::vector{0, 20, 40}));
    EXPECT_EQ(layout.headers[1].rect, (Rect{0, 20, 100, 20}));
    EXPECT_EQ(layout.openArea(), nullptr);
    EXPECT_EQ(layout.hitTest({50, 100}), MenuHit{});
}

TEST(MenuLayout, LaterHeadersStackAtTheBottom) {
    const MenuLayout layout = layOutMenu(threeGroups({{1, true, 140, 3, 24, 0}}));
    EXPECT_EQ(headerTops(layout), (std::vector{0, 20, 180}));
    const AreaBox* area = layout.openArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rect, (Rect{0, 40, 100, 140}));
    EXPECT_FALSE(area->scrolls);
    EXPECT_EQ(area->rowRect(2), (Rect{0, 88, 100, 24}));
}

TEST(MenuLayout, ATooShortClientGivesAnEmptyArea) {
    const MenuLayout layout = layOutMenu(LayoutInputs{{100, 50}, 20, 3, {{0, true, 0, 3, 24, 0}}, {}});
    EXPECT_EQ(headerTops(layout), (std::vector{0, 20, 40}));
    EXPECT_TRUE(layout.openArea()->rect.empty());
    EXPECT_EQ(fullAreaHeight({100, 50}, 20, 3), 0);
}

TEST(MenuLayout, SlidingAreasShareTheFullHeight) {
    // Group 2 opens while group 0 closes: 50 pixels of group 2 are shown.
    const MenuLayout layout = layOutMenu(threeGroups({{2, true, 50, 3, 24, 0}, {0, false, 90, 3, 24, 0}}));
    EXPECT_EQ(headerTops(layout), (std::vector{0, 110, 130}));
    EXPECT_EQ(layout.openArea()->rect, (Rect{0, 150, 100, 50}));
    // Only the opening group's items answer the mouse.
    EXPECT_EQ(layout.hitTest({50, 30}), MenuHit{});
    EXPECT_EQ(layout.hitTest({50, 160}), (MenuHit{MenuPart::Item, 2, 0}));
}

// Ten 24-pixel rows in a 140-pixel area: the buttons take 28, four whole rows fit.
class ScrollingArea : public testing::Test {
protected:
    MenuLayout layout = layOutMenu(threeGroups({{0, true, 140, 10, 24, 2}}));
    const AreaBox& area = *layout.openArea();
};

TEST_F(ScrollingArea, ButtonsFrameTheRows) {
    EXPECT_TRUE(area.scrolls);
    EXPECT_EQ(area.upButton, (Rect{0, 20, 100, kScrollButtonHeight}));
    EXPECT_EQ(area.downButton, (Rect{0, 160 - kScrollButtonHeight, 100, kScrollButtonHeight}));
    EXPECT_EQ(area.rows, (Rect{0, 34, 100, 112}));
    EXPECT_EQ(area.maxFirstRow, 6);
    EXPECT_TRUE(area.canScrollUp());
    EXPECT_TRUE(area.canScrollDown());
    EXPECT_EQ(area.rowRect(2).top, 34);
}

TEST_F(ScrollingArea, HitTestFindsEachPart) {
    struct Case {
        Point point;
        MenuHit hit;
    };
    const Case cases[] = {
        {{50, 5}, {MenuPart::Header, 0}},
        {{50, 25}, {MenuPart::ScrollUp, 0}},
        {{50, 34}, {MenuPart::Item, 0, 2}},
        {{50, 57}, {MenuPart::Item, 0, 2}},
        {{50, 58}, {MenuPart::Item, 0, 3}},
        {{50, 145}, {MenuPart::Item, 0, 6}},
        {{50, 150}, {MenuPart::ScrollDown, 0}},
        {{50, 165}, {MenuPart::Header, 1}},
        {{-1, 50}, {}},
        {{100, 50}, {}},
        {{50, 200}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(layout.hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;
    EXPECT_EQ(layout.partRect({MenuPart::Item, 0, 6}), (Rect{0, 130, 100, 16}));  // cut by the down button
}

// Scrolled to the end, the last row meets the down button: the row above the first whole one is cut at the top.
TEST(MenuLayout, TheEndOfALongGroupLeavesNoGap) {
    const MenuLayout end = layOutMenu(threeGroups({{0, true, 140, 10, 24, 6}}));
    const AreaBox& area = *end.openArea();
    EXPECT_EQ(area.scrollOffset, 10 * 24 - 112);
    EXPECT_EQ(area.rowRect(9).bottom(), area.downButton.top);
    EXPECT_EQ(area.firstShownRow(), 5);
    EXPECT_EQ(end.hitTest({50, 34}), (MenuHit{MenuPart::Item, 0, 5}));
    EXPECT_EQ(end.hitTest({50, 145}), (MenuHit{MenuPart::Item, 0, 9}));
    EXPECT_EQ(end.partRect({MenuPart::Item, 0, 5}), (Rect{0, 34, 100, 16}));

    // One row back up, rows start whole at the top again.
    const MenuLayout before = layOutMenu(threeGroups({{0, true, 140, 10, 24, 5}}));
    EXPECT_EQ(before.openArea()->rowRect(5).top, 34);
}

TEST(MenuLayout, FirstRowIsKeptInRange) {
    EXPECT_EQ(layOutMenu(threeGroups({{0, true, 140, 10, 24, 99}})).openArea()->firstRow, 6);
    EXPECT_EQ(layOutMenu(threeGroups({{0, true, 140, 10, 24, -3}})).openArea()->firstRow, 0);
    EXPECT_EQ(layOutMenu(threeGroups({{0, true, 140, 3, 24, 2}})).openArea()->firstRow, 0);
}

TEST(MenuLayout, RowsBelowTheLastItemHitNothing) {
    const MenuLayout layout = layOutMenu(threeGroups({{0, true, 140, 2, 24, 0}}));
    EXPECT_EQ(layout.hitTest({50, 67}), (MenuHit{MenuPart::Item, 0, 1}));
    EXPECT_EQ(layout.hitTest({50, 68}), MenuHit{});
}

TEST(MenuLayout, MaxFirstRow) {
    struct Case {
        int areaHeight, rowCount, rowHeight, expected;
    };
    const Case cases[] = {
        {140, 0, 24, 0},   // no rows
        {140, 5, 28, 0},   // exactly fits
        {140, 6, 28, 2},   // 112 for rows: four fit
        {140, 10, 24, 6},  // four whole rows shown of 112 pixels: the last step is 16 pixels
        {140, 10, 30, 7},  // three whole rows of 112 pixels: 188 to scroll, 7 steps
        {30, 4, 24, 3},    // no whole row between the buttons: one row at a time
        {0, 4, 24, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maxFirstRow(c.areaHeight, c.rowCount, c.rowHeight), c.expected)
            << c.areaHeight << " " << c.rowCount << " " << c.rowHeight;
}

TEST(MenuLayout, ContentRects) {
    const Rect box{0, 40, 100, 40};
    struct Case {
        const char* what;
        Size imageSize;
        ImageSlot slot;
        bool hasText;
        Rect image, text;
    };
    const Case cases[] = {
        {"image and text", {32, 32}, ImageSlot::Image, true, {4, 44, 32, 32}, {40, 40, 56, 40}},
        {"image alone, centred", {32, 32}, ImageSlot::Image, false, {34, 44, 32, 32}, {70, 40, 26, 40}},
        {"text alone", {32, 32}, ImageSlot::None, true, {}, {4, 40, 92, 40}},
        {"missing image keeps the place", {32, 32}, ImageSlot::Empty, true, {}, {40, 40, 56, 40}},
        {"no image size", {0, 0}, ImageSlot::Image, true, {}, {4, 40, 92, 40}},
        {"no image size, empty place", {0, 0}, ImageSlot::Empty, true, {}, {4, 40, 92, 40}},
    };
    for (const Case& c : cases) {
        const ContentRects parts = contentRects(box, c.imageSize, c.slot, c.hasText);
        EXPECT_EQ(parts.image, c.image) << c.what;
        EXPECT_EQ(parts.text, c.text) << c.what;
    }
}

}  // namespace
}  // namespace tolvane::menu
