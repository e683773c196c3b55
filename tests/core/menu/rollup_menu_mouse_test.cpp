#include <gtest/gtest.h>

#include <utility>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

using Log = std::vector<std::string>;

class MenuMouse : public MenuTest {
protected:
    void SetUp() override { buildStandard(); }
};

TEST_F(MenuMouse, HeaderClickReportsThenOpens) {
    events.onGroupClicked = [&] {
        EXPECT_EQ(menu.currentGroup(), 0);
        EXPECT_FALSE(host.captured);  // a handler may open a dialog: the mouse must be free
    };
    menu.leftPress(kHeaderB);
    EXPECT_TRUE(menu.tracksPress());
    EXPECT_TRUE(host.captured);
    menu.leftRelease(kHeaderB);
    EXPECT_FALSE(menu.tracksPress());
    EXPECT_EQ(events.log, (Log{"leftPressed 50,170", "leftReleased 50,170", "groupClicked 1 doc 1"}));
    EXPECT_EQ(menu.currentGroup(), 1);
}

TEST_F(MenuMouse, ClickOnTheOpenHeaderReportsAndKeepsItOpen) {
    click(kHeaderA);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,10", "leftReleased 50,10", "groupClicked 0 doc 0"}));
    EXPECT_EQ(menu.currentGroup(), 0);
}

TEST_F(MenuMouse, HeaderClickNeedsTheReleaseOnTheSameHeader) {
    menu.leftPress(kHeaderB);
    menu.mouseMove(kHeaderC);
    menu.leftRelease(kHeaderC);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,170", "leftReleased 50,190"}));
    EXPECT_EQ(menu.currentGroup(), 0);
}

TEST_F(MenuMouse, ItemClickNeedsTheReleaseOnTheSameItem) {
    click(kItemA1);
    menu.leftPress(kItemA1);
    menu.leftRelease(kItemA2);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 0/1",
                               "leftPressed 50,50", "leftReleased 50,80"}));
}

TEST_F(MenuMouse, ClicksReportDocumentIndices) {
    menu.setGroupDocumentIndex(0, 5);
    menu.setItemDocumentIndex(0, 1, 7);
    menu.setGroupDocumentIndex(1, 6);
    click(kItemA1);
    click(kHeaderB);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 5/7",
                               "leftPressed 50,170", "leftReleased 50,170", "groupClicked 1 doc 6"}));
}

TEST_F(MenuMouse, ReleaseOutsideTheControlIsReported) {
    menu.leftPress(kItemA1);
    menu.mouseMove({50, -30});
    menu.mouseLeave();
    EXPECT_TRUE(menu.tracksPress());
    menu.leftRelease({50, -30});
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,-30"}));
    EXPECT_FALSE(menu.tracksPress());
    EXPECT_FALSE(host.captured);
}

TEST_F(MenuMouse, PressOnBlankAreaIsAStandardPress) {
    menu.leftPress(kBelowItemsOfA);
    EXPECT_TRUE(menu.tracksPress());
    menu.leftRelease({300, 400});
    EXPECT_EQ(events.log, (Log{"leftPressed 50,130", "leftReleased 300,400"}));
}

// The bar turns a held press into a drag and cancels it: the release is still reported, the click is gone.
TEST_F(MenuMouse, CancelledPressClicksNothing) {
    for (const Point target : {kItemA1, kHeaderB, kBelowItemsOfA}) {
        SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
        events.log.clear();
        menu.leftPress(target);
        menu.cancelPress();
        EXPECT_TRUE(menu.tracksPress());
        EXPECT_TRUE(host.captured);  // the release still comes here
        const MenuHit part = menu.hitTest(target);
        if (part.part != MenuPart::None) {
            EXPECT_EQ(menu.partState(part), PartState::Normal);
        }
        menu.leftRelease(target);
        EXPECT_EQ(events.log, (Log{"leftPressed " + std::to_string(target.x) + "," + std::to_string(target.y),
                                   "leftReleased " + std::to_string(target.x) + "," + std::to_string(target.y)}));
        EXPECT_EQ(menu.currentGroup(), 0);
    }
    click(kItemA1);  // the next press clicks again
    EXPECT_EQ(events.log.back(), "itemClicked 0/1 doc 0/1");
}

TEST_F(MenuMouse, ReleaseWithoutATrackedPressIsIgnored) {
    menu.leftRelease(kItemA1);
    menu.rightRelease(kItemA1);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(MenuMouse, LostCaptureEndsThePressWithARelease) {
    menu.leftPress(kItemA1);
    menu.mouseMove(kItemA2);
    menu.captureLost();
    EXPECT_FALSE(menu.tracksPress());
    menu.leftRelease(kItemA1);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,80"}));
}

TEST_F(MenuMouse, RightClicksOnHeadersAndItemsBelongToTheMenu) {
    events.onRightClicked = [&] { EXPECT_FALSE(host.captured); };
    rightClick(kHeaderB);
    rightClick(kItemA2);
    EXPECT_EQ(events.log, (Log{"groupRightClicked 1 doc 1", "itemRightClicked 0/2 doc 0/2"}));
    EXPECT_EQ(menu.currentGroup(), 0);  // a right click opens nothing
}

TEST_F(MenuMouse, RightClickCountsOnlyOnTheSamePart) {
    menu.rightPress(kHeaderB);
    EXPECT_TRUE(menu.tracksPress());
    menu.rightRelease(kHeaderC);
    menu.rightPress(kItemA1);
    menu.rightRelease(kItemA2);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(MenuMouse, RightPressElsewhereAsksForTheContextMenu) {
    menu.rightPress(kBelowItemsOfA);
    EXPECT_FALSE(menu.tracksPress());
    EXPECT_FALSE(host.captured);  // the context menu takes the mouse
    menu.rightRelease(kBelowItemsOfA);
    EXPECT_EQ(events.log, (Log{"rightPressed 50,130"}));
}

TEST_F(MenuMouse, RightPressOnAScrollButtonAsksForTheContextMenu) {
    menu.setCurrentGroup(1);
    menu.rightPress({50, 170});  // B's down button
    EXPECT_EQ(events.log, (Log{"rightPressed 50,170"}));
}

TEST_F(MenuMouse, DoubleClickOnBlankAreaIsReportedAndItsReleaseToo) {
    click(kBelowItemsOfA);
    menu.leftDoubleClick(kBelowItemsOfA);
    menu.leftRelease(kBelowItemsOfA);
    EXPECT_EQ(events.log,
              (Log{"leftPressed 50,130", "leftReleased 50,130", "doubleClicked 50,130", "leftReleased 50,130"}));
}

TEST_F(MenuMouse, DoubleClickOnAnItemIsASecondClick) {
    click(kItemA1);
    menu.leftDoubleClick(kItemA1);
    menu.leftRelease(kItemA1);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 0/1",
                               "leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 0/1"}));
}

TEST_F(MenuMouse, OtherButtonWhileAPressIsTrackedIsIgnored) {
    menu.leftPress(kItemA1);
    menu.rightPress(kHeaderB);
    menu.rightRelease(kHeaderB);
    menu.leftRelease(kItemA1);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 0/1"}));
}

TEST_F(MenuMouse, ContentChangedDuringAPressCancelsTheClick) {
    menu.leftPress(kItemA1);
    menu.insertItem(u"new", 0, 0);
    menu.leftRelease(kItemA1);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50"}));
}

// A click handler that switches presets rebuilds the menu while the click is raised.
TEST_F(MenuMouse, HeaderClickHandlerMayClearTheGroups) {
    events.onGroupClicked = [&] { menu.clearGroups(); };
    click(kHeaderC);
    EXPECT_EQ(menu.groupCount(), 0);
    EXPECT_EQ(menu.currentGroup(), RollupMenu::kNoGroup);
    EXPECT_FALSE(timers.running(kSlideTimer));
}

TEST_F(MenuMouse, HeaderClickHandlerMayRebuildTheMenu) {
    events.onGroupClicked = [&] {
        menu.clearGroups();
        build({1, 1, 1, 1});
    };
    click(kHeaderC);
    // Group 2 of the new menu is another group: the click must not open it.
    EXPECT_EQ(menu.currentGroup(), RollupMenu::kNoGroup);
    EXPECT_EQ(menu.groupCount(), 4);
}

TEST_F(MenuMouse, ItemClickHandlerMayClearTheGroups) {
    events.onItemClicked = [&] { menu.clearGroups(); };
    click(kItemA2);
    click(kItemA2);  // now blank area
    EXPECT_EQ(events.log, (Log{"leftPressed 50,80", "leftReleased 50,80", "itemClicked 0/2 doc 0/2",
                               "leftPressed 50,80", "leftReleased 50,80"}));
}

// A handler that runs a message loop can feed the menu a whole new click meanwhile.
TEST_F(MenuMouse, ClickHandlerMayFeedTheMenuAgain) {
    bool nested = false;
    events.onItemClicked = [&] {
        if (std::exchange(nested, true)) return;
        click(kHeaderB);
    };
    click(kItemA1);
    EXPECT_EQ(events.log, (Log{"leftPressed 50,50", "leftReleased 50,50", "itemClicked 0/1 doc 0/1",
                               "leftPressed 50,170", "leftReleased 50,170", "groupClicked 1 doc 1"}));
    EXPECT_EQ(menu.currentGroup(), 1);
    EXPECT_FALSE(menu.tracksPress());
}

// Group B has ten rows where four fit: its area (40-180) has scroll buttons at 40-54 and 166-180.
class MenuScrollButtons : public MenuMouse {
protected:
    static constexpr Point kUp{50, 45};
    static constexpr Point kDown{50, 170};

    void SetUp() override {
        MenuMouse::SetUp();
        menu.setCurrentGroup(1);
    }
    int firstRow() const { return menu.layout().openArea()->firstRow; }
};

TEST_F(MenuScrollButtons, PressScrollsOneRowAndReportsOnlyTheRelease) {
    menu.leftPress(kDown);
    EXPECT_EQ(firstRow(), 1);
    menu.leftRelease(kDown);
    EXPECT_EQ(events.log, (Log{"leftReleased 50,170"}));
    menu.leftPress(kUp);
    menu.leftRelease(kUp);
    EXPECT_EQ(firstRow(), 0);
}

TEST_F(MenuScrollButtons, HeldButtonRepeatsWhileTheMouseIsOnIt) {
    menu.leftPress(kDown);
    timers.advance(std::chrono::milliseconds{399});
    EXPECT_EQ(firstRow(), 1);
    timers.advance(std::chrono::milliseconds{1});
    EXPECT_EQ(firstRow(), 2);
    timers.advance(std::chrono::milliseconds{100});
    EXPECT_EQ(firstRow(), 3);
    menu.mouseMove({50, 100});
    timers.advance(std::chrono::milliseconds{300});
    EXPECT_EQ(firstRow(), 3);
    menu.mouseMove(kDown);
    timers.advance(std::chrono::milliseconds{1000});
    EXPECT_EQ(firstRow(), 6);  // the last row reached
    menu.leftRelease(kDown);
    EXPECT_FALSE(timers.running(kScrollTimer));
}

TEST_F(MenuScrollButtons, CancelledPressStopsTheRepeat) {
    menu.leftPress(kDown);
    menu.cancelPress();
    timers.advance(std::chrono::milliseconds{1000});
    EXPECT_EQ(firstRow(), 1);
    EXPECT_FALSE(timers.running(kScrollTimer));
}

TEST_F(MenuScrollButtons, ScrolledItemsAreHitWhereTheyAreShown) {
    menu.scrollRows(3);
    click({50, 60});  // the first row shown
    EXPECT_EQ(events.log, (Log{"leftPressed 50,60", "leftReleased 50,60", "itemClicked 1/3 doc 1/3"}));
}

TEST(MenuWheel, RowsPerNotchFollowTheSystemSetting) {
    EXPECT_EQ(wheelRowsPerNotch({}, 4), 3);  // the system's default: three lines
    EXPECT_EQ(wheelRowsPerNotch({1, false}, 4), 1);
    EXPECT_EQ(wheelRowsPerNotch({0, false}, 4), 0);
    EXPECT_EQ(wheelRowsPerNotch({0, true}, 4), 4);  // a page: the rows shown
    EXPECT_EQ(wheelRowsPerNotch({0, true}, 0), 1);
}

// B shows four whole rows of ten: a page is four rows, the last first row is 6.
TEST_F(MenuScrollButtons, WheelScrollsAsTheSystemSays) {
    struct Case {
        const char* what;
        WheelSetting setting;
        std::vector<int> turns;
        int firstRow;
    };
    const Case cases[] = {
        {"a notch down, three lines", {}, {-120}, 3},
        {"a notch down, one line", {1, false}, {-120}, 1},
        {"a page", {0, true}, {-120}, 4},
        {"wheel scrolling off", {0, false}, {-120, -120}, 0},
        {"fine steps add up", {1, false}, {-40, -40, -40, -40}, 1},
        {"fine steps of three lines", {}, {-40, -40}, 2},
        {"down and back up", {}, {-120, 120}, 0},
        {"a turn the other way starts afresh", {1, false}, {-100, -100, 40, 40, 40}, 0},
        {"past the end", {}, {-120, -120, -120}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.scrollRows(-10);
        menu.wheel(120, {});  // back at the top, nothing left over
        for (const int turn : c.turns) menu.wheel(turn, c.setting);
        EXPECT_EQ(firstRow(), c.firstRow);
    }
}

TEST_F(MenuScrollButtons, EachGroupKeepsItsScrollPosition) {
    EXPECT_TRUE(menu.scrollRows(2));
    EXPECT_TRUE(menu.scrollRows(-5));
    EXPECT_EQ(firstRow(), 0);
    EXPECT_FALSE(menu.scrollRows(-1));
    EXPECT_TRUE(menu.scrollRows(4));
    menu.setCurrentGroup(0);
    EXPECT_FALSE(menu.scrollRows(1));  // A's rows fit
    menu.setCurrentGroup(1);
    EXPECT_EQ(firstRow(), 4);
}

}  // namespace
}  // namespace tolvane::menu
