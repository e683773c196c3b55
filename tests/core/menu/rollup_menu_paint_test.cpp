#include <gtest/gtest.h>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

using fakes::PaintedFill;
using fakes::PaintedHeader;
using fakes::PaintedItem;
using fakes::PaintedScrollButton;
using fakes::PaintRecord;

class MenuPaint : public MenuTest {
protected:
    void SetUp() override { buildStandard(); }

    PartState headerState(int group) const {
        return painted().all<PaintedHeader>()[static_cast<std::size_t>(group)].state;
    }
    PartState itemState(int item) const { return painted().all<PaintedItem>()[static_cast<std::size_t>(item)].state; }
};

TEST_F(MenuPaint, BackgroundThenRowsThenHeaders) {
    const PaintRecord painter = painted();
    ASSERT_EQ(painter.calls.size(), 1u + 3u + 3u);
    const auto* fill = std::get_if<PaintedFill>(&painter.calls[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, (Rect{0, 0, 100, 200}));
    EXPECT_EQ(fill->color, RollupMenu::kAreaColor);
    EXPECT_TRUE(std::holds_alternative<PaintedItem>(painter.calls[1]));
    EXPECT_TRUE(std::holds_alternative<PaintedHeader>(painter.calls[6]));
}

TEST_F(MenuPaint, HeadersUseTheGroupFontAndColour) {
    const MenuFont font{u"黑体", 12, true};
    menu.setGroupFont(font);
    menu.setGroupTextColor(0x0000FF);
    menu.setGroupImageSize({16, 16});
    menu.setGroupImage(1, 3);
    const auto headers = painted().all<PaintedHeader>();
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].text, u"A");
    EXPECT_TRUE(headers[0].open);
    EXPECT_FALSE(headers[1].open);
    EXPECT_EQ(headers[1].rect, (Rect{0, 148, 100, 26}));  // 14 + 12 pixels each: A's area is 200 - 3 * 26
    EXPECT_EQ(headers[1].font, font);
    EXPECT_EQ(headers[1].textColor, Color{0x0000FF});
    EXPECT_EQ(headers[1].image, 3);
    EXPECT_EQ(headers[1].imageRect, (Rect{4, 153, 16, 16}));
    EXPECT_EQ(headers[1].textRect, (Rect{24, 148, 72, 26}));
    // Headers without an image keep its place: their texts line up with B's.
    EXPECT_TRUE(headers[0].imageRect.empty());
    EXPECT_EQ(headers[0].textRect, (Rect{24, 0, 72, 26}));
    EXPECT_EQ(headers[2].textRect.left, 24);
}

TEST_F(MenuPaint, ItemsUseTheItemFontAndColour) {
    menu.setItemTextColor(0x00FF00);
    menu.setItemImageSize({32, 32});
    menu.setItemImage(0, 2);
    const auto items = painted().all<PaintedItem>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, u"A0");
    EXPECT_EQ(items[0].rect, (Rect{0, 20, 100, 40}));  // the group has an image: rows are 32 + 8 tall
    EXPECT_EQ(items[0].imageRect, (Rect{4, 24, 32, 32}));
    EXPECT_EQ(items[0].image, 2);
    // A row whose icon is missing keeps the image's place, so its text lines up with A0's.
    EXPECT_TRUE(items[1].imageRect.empty());
    EXPECT_EQ(items[1].textRect, (Rect{40, 60, 56, 40}));
    EXPECT_EQ(items[2].textColor, Color{0x00FF00});
    EXPECT_EQ(items[2].font, menu.itemFont());
    EXPECT_EQ(items[2].clip, (Rect{0, 20, 100, 140}));

    // A group without any item image keeps no place.
    menu.setCurrentGroup(2);
    EXPECT_EQ(painted().all<PaintedItem>()[0].textRect, (Rect{4, 60, 92, 24}));
}

TEST_F(MenuPaint, LongGroupShowsItsVisibleRowsAndScrollButtons) {
    menu.setCurrentGroup(1);
    menu.scrollRows(2);
    const PaintRecord painter = painted();
    const auto items = painter.all<PaintedItem>();
    ASSERT_EQ(items.size(), 5u);  // rows 2 to 5, and the cut-off row 6
    EXPECT_EQ(items.front().text, u"B2");
    EXPECT_EQ(items.front().rect.top, 54);
    EXPECT_EQ(items.back().text, u"B6");
    EXPECT_EQ(items.back().clip, (Rect{0, 54, 100, 112}));
    const auto buttons = painter.all<PaintedScrollButton>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].direction, ScrollDirection::Up);
    EXPECT_EQ(buttons[0].rect, (Rect{0, 40, 100, kScrollButtonHeight}));
    EXPECT_TRUE(buttons[0].enabled);
    EXPECT_EQ(buttons[1].direction, ScrollDirection::Down);
    EXPECT_TRUE(buttons[1].enabled);
    menu.scrollRows(-2);
    EXPECT_FALSE(painted().all<PaintedScrollButton>()[0].enabled);
    menu.scrollRows(10);
    const PaintRecord atEnd = painted();
    EXPECT_FALSE(atEnd.all<PaintedScrollButton>()[1].enabled);
    EXPECT_EQ(atEnd.all<PaintedItem>().front().text, u"B5");  // cut at the top
    EXPECT_EQ(atEnd.all<PaintedItem>().back().text, u"B9");
    EXPECT_EQ(atEnd.all<PaintedItem>().back().rect.bottom(), atEnd.all<PaintedScrollButton>()[1].rect.top);
}

TEST_F(MenuPaint, PartUnderTheMouseIsHot) {
    const int before = host.invalidations;
    menu.mouseMove(kHeaderB);
    EXPECT_GT(host.invalidations, before);
    EXPECT_EQ(headerState(1), PartState::Hot);
    EXPECT_EQ(headerState(0), PartState::Normal);
    menu.mouseMove(kItemA2);
    EXPECT_EQ(headerState(1), PartState::Normal);
    EXPECT_EQ(itemState(2), PartState::Hot);
    menu.mouseLeave();
    EXPECT_EQ(itemState(2), PartState::Normal);
}

TEST_F(MenuPaint, PressedPartLooksPressedWhileTheMouseIsOnIt) {
    menu.leftPress(kItemA1);
    EXPECT_EQ(itemState(1), PartState::Pressed);
    menu.mouseMove(kItemA2);
    EXPECT_EQ(itemState(1), PartState::Normal);
    EXPECT_EQ(itemState(2), PartState::Normal);  // nothing else is hot during a press
    menu.mouseMove(kItemA1);
    EXPECT_EQ(itemState(1), PartState::Pressed);
    menu.leftRelease(kItemA1);
    EXPECT_EQ(itemState(1), PartState::Hot);
}

TEST_F(MenuPaint, WhileDropTargetsShowAPressLightsWhereThePressedPartWouldGo) {
    menu.setShowsDropTarget(true);
    menu.leftPress(kItemA1);
    menu.mouseMove(kItemA2);
    EXPECT_EQ(itemState(1), PartState::Normal);
    EXPECT_EQ(itemState(2), PartState::Hot);  // another row of the same group
    menu.mouseMove(kHeaderB);
    EXPECT_EQ(headerState(1), PartState::Normal);  // a header is no place for a row
    menu.leftRelease(kHeaderB);

    menu.leftPress(kHeaderB);
    menu.mouseMove(kHeaderC);
    EXPECT_EQ(headerState(2), PartState::Hot);
}

TEST_F(MenuPaint, RightPressedHeaderLooksPressed) {
    menu.rightPress(kHeaderC);
    EXPECT_EQ(headerState(2), PartState::Pressed);
}

TEST_F(MenuPaint, SlidingAreasAreClippedToTheirShownParts) {
    menu.setScrollSpeed(40);
    menu.setCurrentGroup(2);
    timers.advance(std::chrono::milliseconds{20});
    const auto items = painted().all<PaintedItem>();
    // A shrinks to 100 pixels (its three rows), C shows 40 pixels of its two rows.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].clip, (Rect{0, 20, 100, 100}));
    EXPECT_EQ(items[3].text, u"C0");
    EXPECT_EQ(items[3].clip, (Rect{0, 160, 100, 40}));
    EXPECT_EQ(items[4].rect, (Rect{0, 184, 100, 24}));
}

TEST_F(MenuPaint, EmptyMenuFillsItsArea) {
    menu.clearGroups();
    const PaintRecord painter = painted();
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<PaintedFill>(painter.calls[0]));
}

}  // namespace
}  // namespace tolvane::menu
