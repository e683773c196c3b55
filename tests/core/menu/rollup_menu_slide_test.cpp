#include <gtest/gtest.h>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

using namespace std::chrono_literals;

class MenuSlide : public MenuTest {
protected:
    void SetUp() override { buildStandard(); }

    int headerTop(int group) const { return menu.layout().headers[static_cast<std::size_t>(group)].rect.top; }
    int openAreaHeight() const {
        const AreaBox* area = menu.layout().openArea();
        return area ? area->rect.height : -1;
    }
};

TEST_F(MenuSlide, WithoutSpeedAGroupOpensAtOnce) {
    menu.setCurrentGroup(2);
    EXPECT_FALSE(menu.sliding());
    EXPECT_FALSE(timers.running(kSlideTimer));
    EXPECT_EQ(openAreaHeight(), 140);
    EXPECT_EQ(headerTop(2), 40);
}

// The area grows by the speed every 20 ms; the headers between the two groups move up with it.
TEST_F(MenuSlide, OpeningAGroupSlidesItsAreaIn) {
    menu.setScrollSpeed(40);
    menu.setCurrentGroup(1);
    EXPECT_EQ(menu.currentGroup(), 1);
    EXPECT_TRUE(timers.running(kSlideTimer));
    EXPECT_EQ(timers.period(kSlideTimer), 20ms);
    struct Step {
        int areaHeight, headerTop;
    };
    const Step steps[] = {{0, 160}, {40, 120}, {80, 80}, {120, 40}, {140, 20}};
    for (const Step& step : steps) {
        EXPECT_EQ(openAreaHeight(), step.areaHeight) << timers.now().count();
        EXPECT_EQ(headerTop(1), step.headerTop) << timers.now().count();
        timers.advance(20ms);
    }
    EXPECT_FALSE(menu.sliding());
    EXPECT_FALSE(timers.running(kSlideTimer));
    EXPECT_EQ(menu.layout().areas.size(), 1u);
}

TEST_F(MenuSlide, OpeningAtOnceSkipsTheSlide) {
    menu.setScrollSpeed(40);
    menu.openGroupAtOnce(1);
    EXPECT_EQ(menu.currentGroup(), 1);
    EXPECT_FALSE(menu.sliding());
    EXPECT_FALSE(timers.running(kSlideTimer));
    EXPECT_EQ(openAreaHeight(), 140);
    menu.setCurrentGroup(2);
    menu.openGroupAtOnce(0);  // ends the slide under way
    EXPECT_FALSE(menu.sliding());
    EXPECT_EQ(headerTop(1), 160);
    menu.openGroupAtOnce(7);
    EXPECT_EQ(menu.currentGroup(), 0);
}

TEST_F(MenuSlide, OpeningAnEarlierGroupMovesTheHeadersDown) {
    menu.setCurrentGroup(2);
    menu.setScrollSpeed(100);
    menu.setCurrentGroup(0);
    EXPECT_EQ(headerTop(1), 20);
    timers.advance(20ms);
    EXPECT_EQ(headerTop(1), 120);
    timers.advance(20ms);
    EXPECT_EQ(headerTop(1), 160);
    EXPECT_FALSE(menu.sliding());
}

TEST_F(MenuSlide, FromNoOpenGroupTheLaterHeadersSlideDown) {
    menu.clearGroups();
    build({3, 3, 3});
    menu.setScrollSpeed(70);
    menu.setCurrentGroup(0);
    timers.advance(20ms);
    EXPECT_EQ(headerTop(1), 90);
    timers.advance(20ms);
    EXPECT_EQ(headerTop(1), 160);
    EXPECT_FALSE(menu.sliding());
}

TEST_F(MenuSlide, ASlowSpeedIsRaisedToTheHeaderHeight) {
    menu.setScrollSpeed(5);
    menu.setCurrentGroup(1);
    timers.advance(20ms);
    EXPECT_EQ(openAreaHeight(), 20);
}

TEST_F(MenuSlide, ClickDuringASlideFinishesItAndStartsTheNext) {
    menu.setScrollSpeed(40);
    menu.setCurrentGroup(1);
    timers.advance(20ms);
    click({50, 190});  // header C, still at the bottom
    EXPECT_EQ(menu.currentGroup(), 2);
    EXPECT_EQ(headerTop(1), 20);  // B's slide is done
    EXPECT_EQ(openAreaHeight(), 0);
    timers.advance(80ms);
    EXPECT_EQ(openAreaHeight(), 140);
}

TEST_F(MenuSlide, ClearingTheGroupsStopsTheSlide) {
    menu.setScrollSpeed(40);
    menu.setCurrentGroup(2);
    menu.clearGroups();
    EXPECT_FALSE(menu.sliding());
    EXPECT_FALSE(timers.running(kSlideTimer));
}

TEST_F(MenuSlide, ShrinkingTheMenuEndsTheSlideEarly) {
    menu.setScrollSpeed(40);
    menu.setCurrentGroup(1);
    timers.advance(40ms);
    menu.setSize({100, 100});  // 80 pixels are shown, the new full area is 40
    EXPECT_FALSE(menu.sliding());
    EXPECT_EQ(openAreaHeight(), 40);
}

TEST_F(MenuSlide, ANewMenuWithoutSizeDoesNotSlide) {
    RollupMenu fresh{{timers, host, events, tooltip}};
    fresh.setScrollSpeed(40);
    fresh.insertGroup(u"A");
    fresh.insertGroup(u"B");
    fresh.setCurrentGroup(1);
    EXPECT_FALSE(fresh.sliding());
}

TEST_F(MenuSlide, DestroyingTheMenuStopsItsTimers) {
    {
        RollupMenu other{{timers, host, events, tooltip}};
        other.setSize({100, 200});
        other.insertGroup(u"A");
        other.insertGroup(u"B");
        other.setScrollSpeed(40);
        other.setCurrentGroup(1);
        ASSERT_TRUE(timers.running(kSlideTimer));
    }
    EXPECT_FALSE(timers.running(kSlideTimer));
}

}  // namespace
}  // namespace tolvane::menu
