#include "core/follow/placement/bar_drag.hpp"

#include <gtest/gtest.h>

#include "tracking_fixture.hpp"

namespace tolvane::follow {
namespace {

using namespace std::chrono_literals;

class BarDragTest : public TrackingFixture {
protected:
    BarDragTest() {
        notepad = addApp(u"notepad.exe", 10, {400, 200, 600, 500});
        front(notepad);
        tick();
        start = bar.rect;  // {1000, 200, 43, 252}
    }

    // A press 10 pixels into the menu, which itself sits 4 pixels inside the bar.
    void press() {
        desktop.cursor = {start.left + 14, start.top + 14};
        desktop.leftButton = true;
        drag.leftPressed();
    }
    void pointerTo(int dx, int dy) { desktop.cursor = {start.left + 14 + dx, start.top + 14 + dy}; }
    void release() {
        desktop.leftButton = false;
        drag.leftReleased();
    }

    WindowId notepad;
    Rect start;
};

TEST_F(BarDragTest, HeldPressDragsTheBarWithThePointerWithoutAJump) {
    press();
    timers.advance(999ms);
    EXPECT_FALSE(drag.dragging());
    timers.advance(1ms);
    ASSERT_TRUE(drag.dragging());
    tick();
    EXPECT_EQ(bar.rect, start);  // the pointer has not moved: neither has the bar

    pointerTo(30, -40);
    tick();
    EXPECT_EQ(bar.rect, (Rect{start.left + 30, start.top - 40, start.width, start.height}));
}

TEST_F(BarDragTest, DragOfMoreThanTenPixelsPinsTheBar) {
    struct Case {
        int dx, dy;
        bool pinned;
    };
    const Case cases[] = {{6, 5, true}, {5, 5, false}, {-11, 0, true}, {0, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        placement.setPin(notepad, false);
        tick();
        press();
        timers.advance(BarDrag::kDragDelay);
        pointerTo(c.dx, c.dy);
        tick();
        release();
        EXPECT_FALSE(drag.dragging());
        EXPECT_EQ(placement.pinned(notepad), c.pinned);
    }
}

TEST_F(BarDragTest, ReleaseWithinTheSecondNeverStartsADrag) {
    press();
    timers.advance(500ms);
    release();
    timers.advance(2s);
    EXPECT_FALSE(drag.dragging());

    // A second press: the first one's second has passed before the second's has.
    press();
    timers.advance(600ms);
    release();
    press();
    timers.advance(600ms);
    EXPECT_FALSE(drag.dragging());
    timers.advance(400ms);
    EXPECT_TRUE(drag.dragging());
}

TEST_F(BarDragTest, TheOwnerHearsWhenAPressBecomesADrag) {
    int started = 0;
    BarDrag told{{desktop, timers, bar}, placement, tracking, [&] { ++started; }};
    told.leftPressed();
    timers.advance(500ms);
    told.leftReleased();
    timers.advance(2s);
    EXPECT_EQ(started, 0);
    told.leftPressed();
    timers.advance(BarDrag::kDragDelay);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(told.dragging());
}

TEST_F(BarDragTest, DragEndsWhenTheButtonIsFoundUp) {
    press();
    timers.advance(BarDrag::kDragDelay);
    pointerTo(40, 0);
    tick();
    desktop.leftButton = false;  // released where the menu did not see it
    pointerTo(200, 200);
    tick();
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(bar.rect.left, start.left + 40);
    EXPECT_TRUE(placement.pinned(notepad));
}

TEST_F(BarDragTest, DraggingAPinnedBarKeepsItsPin) {
    press();
    timers.advance(BarDrag::kDragDelay);
    pointerTo(-100, 50);
    tick();
    release();
    const Rect pinnedAt = bar.rect;

    press();
    timers.advance(BarDrag::kDragDelay);
    pointerTo(-300, 100);
    tick();
    release();
    tick();
    EXPECT_EQ(bar.rect, pinnedAt);  // back at the pinned rectangle
}

TEST_F(BarDragTest, EndOfADragStoresThePositionOfABarThatDoesNotFollow) {
    shown.addDocument(u"still",
                      u"{\"followWindow\": false, \"window\": {\"w\": 43, \"h\": 252, \"x\": 1000, \"y\": 200}}");
    shown.show(u"still");
    press();
    timers.advance(BarDrag::kDragDelay);
    for (int step = 1; step <= 5; ++step) {
        pointerTo(-20 * step, 0);
        tick();
    }
    EXPECT_TRUE(shown.stores.empty());  // not while it lasts
    release();
    ASSERT_EQ(shown.stores.size(), 1u);
    EXPECT_EQ(shown.stores[0].size, (presets::StoredSize{start.width, start.height}));
    EXPECT_EQ(shown.stores[0].position, (platform::Point{start.left - 100, start.top}));
}

}  // namespace
}  // namespace tolvane::follow
