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
    EXPECT_EQ(scaleToDpi(-5, 144), -8);
}

}  // namespace
}  // namespace tolvane::follow
