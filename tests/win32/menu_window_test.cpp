// The menu's window wired to the system: mouse messages become the menu's events,
// the mouse is captured while a press is tracked, the size follows the window, tips
// show after a rest, and painting and rebuilding leave no GDI objects behind.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "gdi_object_count.hpp"
#include "menu_window_fixture.hpp"

namespace tolvane::win32 {
namespace {

using ::testing::ElementsAre;
using MenuWindow = MenuWindowTest;

std::string at(menu::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

TEST_F(MenuWindow, AClickOnAHeaderRaisesGroupClickedAndOpensTheGroup) {
    buildSample();
    const menu::Point header = centre(headerRect(1));
    send(WM_LBUTTONDOWN, header, MK_LBUTTON);
    EXPECT_EQ(::GetCapture(), window.handle()) << "a tracked press holds the mouse";
    send(WM_LBUTTONUP, header);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_THAT(events.log,
                ElementsAre("leftPressed " + at(header), "leftReleased " + at(header), "groupClicked 1 doc 1"));
    EXPECT_EQ(menu().currentGroup(), 1);
}

TEST_F(MenuWindow, ItemClicksAndRightClicksReachTheHandlers) {
    buildSample();
    const menu::Point eraser = centre(itemRect(1));
    send(WM_LBUTTONDOWN, eraser, MK_LBUTTON);
    send(WM_LBUTTONUP, eraser);
    send(WM_RBUTTONDOWN, eraser, MK_RBUTTON);
    send(WM_RBUTTONUP, eraser);
    const menu::Point empty{kWidth / 2, itemRect(1).bottom() + 20};
    send(WM_RBUTTONDOWN, empty, MK_RBUTTON);
    send(WM_RBUTTONUP, empty);
    EXPECT_THAT(events.log,
                ElementsAre("leftPressed " + at(eraser), "leftReleased " + at(eraser), "itemClicked 0/1 doc 0/1",
                            "itemRightClicked 0/1 doc 0/1", "rightPressed " + at(empty)));
}

TEST_F(MenuWindow, AReleaseOutsideTheWindowIsReportedWithoutAClick) {
    buildSample();
    const menu::Point brush = centre(itemRect(0));
    send(WM_LBUTTONDOWN, brush, MK_LBUTTON);
    send(WM_LBUTTONUP, {-20, -30});  // a captured mouse reports points outside as negative
    EXPECT_THAT(events.log, ElementsAre("leftPressed " + at(brush), "leftReleased -20,-30"));
}

TEST_F(MenuWindow, ACaptureTakenByAnotherWindowEndsThePress) {
    buildSample();
    const menu::Point brush = centre(itemRect(0));
    send(WM_LBUTTONDOWN, brush, MK_LBUTTON);
    ::SetCapture(parent.get());
    ::ReleaseCapture();
    EXPECT_FALSE(menu().tracksPress());
    EXPECT_THAT(events.log, ElementsAre("leftPressed " + at(brush), "leftReleased " + at(brush)));
    send(WM_LBUTTONUP, brush);
    EXPECT_EQ(events.log.size(), 2u) << "the release after the lost press clicks nothing";
}

TEST_F(MenuWindow, ADoubleClickOnEmptySpaceIsReportedAndOnAnItemIsAPress) {
    buildSample();
    const menu::Point empty{kWidth / 2, itemRect(1).bottom() + 20};
    send(WM_LBUTTONDBLCLK, empty, MK_LBUTTON);
    send(WM_LBUTTONUP, empty);
    const menu::Point brush = centre(itemRect(0));
    send(WM_LBUTTONDBLCLK, brush, MK_LBUTTON);
    send(WM_LBUTTONUP, brush);
    EXPECT_THAT(events.log,
                ElementsAre("doubleClicked " + at(empty), "leftReleased " + at(empty), "leftPressed " + at(brush),
                            "leftReleased " + at(brush), "itemClicked 0/0 doc 0/0"));
    EXPECT_NE(::GetClassLongPtrW(window.handle(), GCL_STYLE) & CS_DBLCLKS, 0u);
}

TEST_F(MenuWindow, TheMenuTakesTheWindowsSize) {
    EXPECT_EQ(menu().size(), (menu::Size{kWidth, kHeight}));
    ::MoveWindow(window.handle(), 0, 0, 90, 150, TRUE);
    EXPECT_EQ(menu().size(), (menu::Size{90, 150}));
}

TEST_F(MenuWindow, AFontsPixelHeightFollowsTheResolution) {
    menu().setGroupFont({u"Tahoma", 12});
    EXPECT_EQ(menu().groupHeight(), menu::RollupMenu::kGroupFontMargin + 16);
    window.setDpi(144);
    menu().setGroupFont({u"Tahoma", 12});
    EXPECT_EQ(menu().groupHeight(), menu::RollupMenu::kGroupFontMargin + 24);
    menu().setGroupFont({});  // the system's choice is measured
    EXPECT_GT(menu().groupHeight(), menu::RollupMenu::kGroupFontMargin);
}

TEST_F(MenuWindow, ATipShowsAfterTheMouseRestsAndHidesWhenItLeaves) {
    buildSample();
    ASSERT_TRUE(menu().setItemTip(0, 1, u"<b>Eraser</b><br>soft edge"));
    const menu::Point eraser = centre(itemRect(1));
    POINT screen{eraser.x, eraser.y};
    ::ClientToScreen(window.handle(), &screen);
    ::SetCursorPos(screen.x, screen.y);  // where the leave tracking looks for the mouse
    pumpMessages(50);
    send(WM_MOUSEMOVE, eraser);
    pumpMessages(menu::RollupMenu::kTipDelay.count() + 300);
    ASSERT_TRUE(window.tooltip().shown());
    RECT tip{};
    ::GetWindowRect(window.tooltip().handle(), &tip);
    RECT row{itemRect(1).left, itemRect(1).top, itemRect(1).right(), itemRect(1).bottom()};
    ::MapWindowPoints(window.handle(), nullptr, reinterpret_cast<POINT*>(&row), 2);
    RECT overlap{};
    EXPECT_FALSE(::IntersectRect(&overlap, &tip, &row)) << "the tip leaves its row visible";
    send(WM_MOUSELEAVE, eraser);
    EXPECT_FALSE(window.tooltip().shown());
}

TEST_F(MenuWindow, ACaptionCutShortShowsWholeInATipOfItsOwn) {
    buildSample();
    ASSERT_TRUE(menu().insertItem(u"A caption far too long for this menu", 0));
    auto restOn = [&](const menu::Rect& row) {
        const menu::Point p = centre(row);
        POINT screen{p.x, p.y};
        ::ClientToScreen(window.handle(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        pumpMessages(50);
        send(WM_MOUSEMOVE, p);
        pumpMessages(menu::RollupMenu::kTipDelay.count() + 300);
        const bool shown = window.tooltip().shown();
        send(WM_MOUSELEAVE, p);
        return shown;
    };
    EXPECT_FALSE(restOn(itemRect(1))) << "a caption that fits and no tip of its own: no tip";
    EXPECT_TRUE(restOn(itemRect(2)));
}

TEST_F(MenuWindow, TheWheelScrollsAsManyRowsAsTheSystemSays) {
    buildSample();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(menu().insertItem(u"Row", 0));
    UINT saved = 0;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0));
    auto notchDown = [&] {
        ::SendMessageW(window.handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                       pointParam(centre(itemRect(0))));
        return menu().layout().openArea()->firstRow;
    };
    // For this session only: the prefix keeps its setting.
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 1, nullptr, 0));
    EXPECT_EQ(notchDown(), 1);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 2, nullptr, 0));
    EXPECT_EQ(notchDown(), 3);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0));
}

TEST_F(MenuWindow, PaintingAndRebuildingLeaveNoGdiObjectsBehind) {
    const std::string icon = test_images::pngOf(test_images::Picture(16, 16, 0xC02080F0).fill(0, 0, 1, 1, 0));
    auto rebuild = [&](int round) {
        for (auto list : {menu::ImageListKind::Groups, menu::ImageListKind::Items}) {
            window.images().reset(list, {16, 16});
            for (int i = 0; i < 4; ++i) ASSERT_EQ(window.images().add(list, icon), i);
        }
        menu().clearGroups();
        for (int g = 0; g < 3; ++g) {
            ASSERT_TRUE(menu().insertGroup(u"Group", -1));
            for (int i = 0; i < 10; ++i) ASSERT_TRUE(menu().insertItem(u"Item", g, -1, i % 4));
        }
        menu().setGroupImage(menu::RollupMenu::kAllGroups, round % 4);
        menu().setCurrentGroup(round % 3);
        menu().setItemFont({u"Tahoma", 8 + round % 3});
        send(WM_MOUSEMOVE, centre(itemRect(round % 5)));
        ::RedrawWindow(window.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        window.tooltip().show(menu::parseTipMarkup(u"<i>tip</i> <c=red>red</c>"), {5, 5}, {0, 0, 10, 10});
        ::RedrawWindow(window.tooltip().handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        window.tooltip().hide();
    };
    menu().setItemImageSize({16, 16});
    menu().setGroupImageSize({16, 16});
    for (int round = 0; round < 3; ++round) rebuild(round);  // fonts, buffers and image strips are made once
    const GdiObjectCount before = liveGdiObjects();
    for (int round = 3; round < 303; ++round) rebuild(round);
    const GdiObjectCount after = liveGdiObjects();
    std::printf("GDI objects (%s) before %d, after 300 rebuilds and paints %d\n",
                before.systemCount ? "system count" : "estimated from the handle table", before.objects, after.objects);
    ASSERT_GE(before.objects, 0);
    EXPECT_EQ(after.objects, before.objects);
}

}  // namespace
}  // namespace tolvane::win32
