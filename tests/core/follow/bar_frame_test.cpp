#include "core/follow/bar_frame.hpp"

#include <gtest/gtest.h>

namespace tolvane::follow {
namespace {

TEST(BarHitTest, CornersThenEdgesThenTheTopBand) {
    // A bar at negative coordinates, as on a monitor left of the primary one.
    const platform::Rect bar{-200, -100, 60, 300};
    struct Case {
        int x, y;
        BarHitZone zone;
    };
    const Case cases[] = {
        {-200, -100, BarHitZone::TopLeft},    {-141, -100, BarHitZone::TopRight}, {-200, 199, BarHitZone::BottomLeft},
        {-141, 199, BarHitZone::BottomRight}, {-200, 50, BarHitZone::Left},       {-170, -100, BarHitZone::Top},
        {-145, 50, BarHitZone::Right},        {-170, 195, BarHitZone::Bottom},    {-170, -95, BarHitZone::Caption},
        {-170, -71, BarHitZone::Caption},     {-170, -70, BarHitZone::Client},    {-195, 50, BarHitZone::Client},
        {-140, 50, BarHitZone::Client},  // the right edge is outside the bar
        {-170, 200, BarHitZone::Client},
    };
    for (const Case& c : cases) EXPECT_EQ(barHitTest(bar, {c.x, c.y}), c.zone) << c.x << "," << c.y;
}

TEST(BarHitTest, BandsGrowWithTheResolution) {
    const platform::Rect bar{0, 0, 60, 300};
    EXPECT_EQ(barHitTest(bar, {6, 150}, 96), BarHitZone::Client);
    EXPECT_EQ(barHitTest(bar, {6, 150}, 144), BarHitZone::Left);  // 5 design pixels are 8 at 150 %
    EXPECT_EQ(barHitTest(bar, {30, 40}, 144), BarHitZone::Caption);
}

TEST(MenuPlace, InsetOnEverySideAndNeverNegative) {
    EXPECT_EQ(menuPlace(43, 252), (platform::Rect{4, 4, 35, 244}));
    EXPECT_EQ(menuPlace(43, 252, 192), (platform::Rect{8, 8, 27, 236}));
    EXPECT_EQ(menuPlace(5, 5), (platform::Rect{4, 4, 0, 0}));
}

TEST(DraggedBar, TheBandMovesEdgesResizeAndTheOppositeEdgeStays) {
    const platform::Rect start{100, 200, 60, 300};
    const platform::SizeLimits none;
    struct Case {
        BarHitZone zone;
        platform::Point delta;
        platform::Rect expected;
    };
    const Case cases[] = {
        {BarHitZone::Caption, {-150, 20}, {-50, 220, 60, 300}},
        {BarHitZone::Bottom, {7, 40}, {100, 200, 60, 340}},
        {BarHitZone::Right, {15, 9}, {100, 200, 75, 300}},
        {BarHitZone::Left, {-20, 0}, {80, 200, 80, 300}},
        {BarHitZone::Top, {0, 50}, {100, 250, 60, 250}},
        {BarHitZone::TopLeft, {10, 10}, {110, 210, 50, 290}},
        {BarHitZone::BottomRight, {-100, -400}, {100, 200, 1, 1}},  // never below a pixel
        {BarHitZone::Client, {30, 30}, start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draggedBar(start, c.zone, c.delta, none), c.expected) << static_cast<int>(c.zone);
}

TEST(DraggedBar, SizesStayWithinTheLimitsAndTheMinimumWins) {
    const platform::Rect start{100, 200, 60, 300};
    const platform::SizeLimits limits{50, 80, 280, 320};
    EXPECT_EQ(draggedBar(start, BarHitZone::BottomRight, {100, 100}, limits), (platform::Rect{100, 200, 80, 320}));
    EXPECT_EQ(draggedBar(start, BarHitZone::TopLeft, {30, 60}, limits), (platform::Rect{110, 220, 50, 280}));
    const platform::SizeLimits crossed{90, 70, -1, -1};
    EXPECT_EQ(draggedBar(start, BarHitZone::Right, {-40, 0}, crossed).width, 90);
}

}  // namespace
}  // namespace tolvane::follow
