#include <gtest/gtest.h>

#include <optional>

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

// A caption cut with an ellipsis shows whole, above the part's own tip if it has one.
TEST_F(MenuTooltip, CutCaptionShowsWholeAboveTheTip) {
    menu.setGroupFont({u"header face"});
    menu.setGroupHeight(20);
    menu.setGroupImageSize({60, 16});
    struct Case {
        const char* what;
        int charWidth;  // the fake measures every character this wide
        Point point;
        std::optional<TipContent> tip;
    };
    const Case cases[] = {
        // Rows have 92 pixels for their text.
        {"cut item with a tip", 50, kItemA1, withLineAbove(u"A1", parseTipMarkup(u"Editor"))},
        {"cut item without a tip", 50, kItemA2, withLineAbove(u"A2", {})},
        {"item that just fits", 46, kItemA2, std::nullopt},
        {"header that fits", 50, kHeaderB, parseTipMarkup(u"<b>Tools</b><br>for work")},
        {"header without a tip that fits", 92, kHeaderC, std::nullopt},
        {"header without a tip, cut", 93, kHeaderC, withLineAbove(u"C", {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.charWidth = c.charWidth;
        tooltip.shown.clear();
        menu.mouseMove(c.point);
        timers.advance(500ms);
        if (c.tip) {
            ASSERT_EQ(tooltip.shown.size(), 1u);
            EXPECT_EQ(tooltip.shown[0].tip, *c.tip);
        } else {
            EXPECT_TRUE(tooltip.shown.empty());
        }
        EXPECT_EQ(host.measuredTexts.back().second.face,
                  c.point.y == kItemA1.y || c.point.y == kItemA2.y ? u"" : u"header face");
        menu.mouseLeave();
    }

    // A header's image leaves its text less room: 100 less 4 + 60 + 4 before it and 4 after.
    menu.setGroupImage(1, 0);
    host.charWidth = 29;
    menu.mouseMove(kHeaderB);
    timers.advance(500ms);
    ASSERT_FALSE(tooltip.shown.empty());
    EXPECT_EQ(tooltip.shown.back().tip, withLineAbove(u"B", parseTipMarkup(u"<b>Tools</b><br>for work")));
}

}  // namespace
}  // namespace tolvane::menu
