#include <gtest/gtest.h>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

using namespace std::chrono_literals;

class MenuTooltip : public MenuTest {
protected:
    void SetUp() override {
        buildStandard();
        menu.setGroupTip(1, u"<b>Tools</b><br>for work");
        menu.setItemTip(0, 1, u"Editor");
    }
};

TEST_F(MenuTooltip, ShowsOnceTheMouseRestsOnAHeader) {
    menu.mouseMove(kHeaderB);
    timers.advance(499ms);
    EXPECT_TRUE(tooltip.shown.empty());
    timers.advance(1ms);
    ASSERT_EQ(tooltip.shown.size(), 1u);
    EXPECT_EQ(tooltip.shown[0].tip, parseTipMarkup(u"<b>Tools</b><br>for work"));
    EXPECT_EQ(tooltip.shown[0].pointer, kHeaderB);
    EXPECT_EQ(tooltip.shown[0].target, (Rect{0, 160, 100, 20}));
}

TEST_F(MenuTooltip, MovingRestartsTheRest) {
    menu.mouseMove(kItemA1);
    timers.advance(300ms);
    menu.mouseMove({60, 50});
    timers.advance(300ms);
    EXPECT_TRUE(tooltip.shown.empty());
    timers.advance(200ms);
    ASSERT_EQ(tooltip.shown.size(), 1u);
    EXPECT_EQ(tooltip.shown[0].tip.runs[0].text, u"Editor");
    EXPECT_EQ(tooltip.shown[0].target, (Rect{0, 44, 100, 24}));
    menu.mouseMove({70, 50});  // within the item: the tip stays
    timers.advance(1s);
    EXPECT_EQ(tooltip.shown.size(), 1u);
    EXPECT_TRUE(tooltip.visible);
}

TEST_F(MenuTooltip, PartsWithoutATipShowNone) {
    menu.mouseMove(kHeaderC);
    menu.mouseMove(kItemA2);
    timers.advance(1s);
    EXPECT_TRUE(tooltip.shown.empty());
}

TEST_F(MenuTooltip, HiddenWhenTheMouseLeavesThePart) {
    menu.mouseMove(kHeaderB);
    timers.advance(500ms);
    menu.mouseMove(kHeaderC);
    EXPECT_FALSE(tooltip.visible);
    menu.mouseMove(kHeaderB);
    timers.advance(500ms);
    EXPECT_TRUE(tooltip.visible);
    menu.mouseLeave();
    EXPECT_FALSE(tooltip.visible);
    timers.advance(1s);
    EXPECT_EQ(tooltip.shown.size(), 2u);
}

TEST_F(MenuTooltip, PressHidesTheTipUntilTheMouseMovesToAnotherPart) {
    menu.mouseMove(kItemA1);
    timers.advance(500ms);
    menu.leftPress(kItemA1);
    EXPECT_FALSE(tooltip.visible);
    menu.leftRelease(kItemA1);
    menu.mouseMove({60, 50});
    timers.advance(1s);
    EXPECT_EQ(tooltip.shown.size(), 1u);
    menu.mouseMove(kItemA2);
    menu.mouseMove(kItemA1);
    timers.advance(500ms);
    EXPECT_EQ(tooltip.shown.size(), 2u);
}

TEST_F(MenuTooltip, PendingTipIsDroppedWhenTheMenuIsRebuilt) {
    menu.mouseMove(kHeaderB);
    timers.advance(500ms);
    menu.clearGroups();
    EXPECT_FALSE(tooltip.visible);
    build({0, 0});
    menu.setGroupTip(1, u"new");
    timers.advance(1s);
    EXPECT_EQ(tooltip.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvane::menu
