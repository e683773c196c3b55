// What the menu looks like when painted with GDI: header faces, the open group's
// mark, item texts, images blended with their alpha, highlights and scroll arrows.
#include <windows.h>
#include <gtest/gtest.h>

#include "menu_window_fixture.hpp"
#include "win32/menu/menu_theme.hpp"

namespace tolvane::win32 {
namespace {

namespace theme = menu_theme;

using MenuPainting = MenuWindowTest;

TEST_F(MenuPainting, HeadersShowTheirStateAndTheOpenGroupIsMarked) {
    buildSample();
    const auto pixels = paint();
    const menu::Rect open = headerRect(0);
    const menu::Rect closed = headerRect(1);
    const int y = open.top + open.height / 2;
    EXPECT_EQ(pixels->at(1, y), theme::kAccent);
    EXPECT_TRUE(colourBetween(pixels->at(open.right() - 3, y), theme::kHeaderOpen.top, theme::kHeaderOpen.bottom));
    EXPECT_TRUE(colourBetween(pixels->at(closed.right() - 3, closed.top + closed.height / 2), theme::kHeaderNormal.top,
                              theme::kHeaderNormal.bottom));
    EXPECT_EQ(pixels->at(1, closed.top + closed.height / 2) == theme::kAccent, false);
    EXPECT_EQ(pixels->at(closed.left + 5, closed.bottom() - 1), theme::kHeaderSeparator);
    EXPECT_GT(pixels->darkPixels(closed), 10) << "the header's text";
}

TEST_F(MenuPainting, ItemsShowTextAndImagesBlendedWithTheirAlpha) {
    buildSample();
    const auto pixels = paint();
    const menu::Rect brush = itemRect(0);
    const menu::Rect eraser = itemRect(1);
    // Half-transparent red over the white area.
    const menu::Point image{brush.left + menu::kContentPadding + 8, brush.top + brush.height / 2};
    EXPECT_TRUE(colourBetween(pixels->at(image), RGB(0xFF, 0x7F, 0x7F), RGB(0xFF, 0x80, 0x80), 2));
    EXPECT_GT(pixels->darkPixels(brush), 10);
    EXPECT_GT(pixels->darkPixels(eraser), 10);
    // Below the rows and above the next header the area stays plain.
    EXPECT_EQ(pixels->at(kWidth / 2, eraser.bottom() + 10), RGB(0xFF, 0xFF, 0xFF));
}

TEST_F(MenuPainting, AnItemUnderTheMouseIsHighlightedAndPressedDeeper) {
    buildSample();
    const menu::Rect eraser = itemRect(1);
    const menu::Point inside{eraser.right() - 6, eraser.top + eraser.height / 2};  // past the text
    send(WM_MOUSEMOVE, centre(eraser));
    EXPECT_EQ(paint()->at(inside), theme::kItemHotFill);
    send(WM_LBUTTONDOWN, centre(eraser), MK_LBUTTON);
    EXPECT_EQ(paint()->at(inside), theme::kItemPressedFill);
    send(WM_LBUTTONUP, centre(eraser));
    EXPECT_EQ(paint()->at(inside), theme::kItemHotFill);
    EXPECT_EQ(paint()->at(itemRect(0).left + 5, itemRect(0).top + 2), RGB(0xFF, 0xFF, 0xFF)) << "the other row";
}

TEST_F(MenuPainting, ALongGroupShowsScrollArrowsEnabledOnlyWhereItCanMove) {
    ASSERT_TRUE(menu().insertGroup(u"Long"));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(menu().insertItem(u"Row " + std::u16string(1, u'A' + i % 26), 0));
    const menu::AreaBox area = *menu().layout().openArea();
    ASSERT_TRUE(area.scrolls);
    auto pixels = paint();
    EXPECT_GT(pixels->count(area.downButton, theme::kArrow), 4);
    EXPECT_EQ(pixels->count(area.upButton, theme::kArrow), 0);
    EXPECT_GT(pixels->count(area.upButton, theme::kArrowDisabled), 4);
    ::SendMessageW(window.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_GT(menu().layout().openArea()->firstRow, 0);
    pixels = paint();
    EXPECT_GT(pixels->count(area.upButton, theme::kArrow), 4);
}

}  // namespace
}  // namespace tolvane::win32
