#include "core/viewer/viewer_placement.hpp"

#include <gtest/gtest.h>

namespace tolvane::viewer {
namespace {

using platform::Point;
using platform::Rect;

constexpr Rect kWork{0, 0, 1280, 800};

ViewerPlacement viewerOf(std::optional<Rect> beside = std::nullopt, std::vector<Point> others = {}) {
    return {.workArea = kWork,
            .width = 400,
            .height = 260,
            .beside = beside,
            .others = std::move(others),
            .step = 24,
            .gap = 8};
}

struct BesideCase {
    const char* name;
    Rect window;
    Point expected;
};

class BesideTheWindow : public testing::TestWithParam<BesideCase> {};

TEST_P(BesideTheWindow, StandsWhereItFits) { EXPECT_EQ(placeViewer(viewerOf(GetParam().window)), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Windows, BesideTheWindow,
                         testing::Values(BesideCase{"RightOfIt", {100, 50, 600, 400}, {708, 50}},
                                         BesideCase{"LeftOfItWhenTheRightIsFull", {600, 120, 600, 400}, {192, 120}},
                                         BesideCase{
                                             "AgainstTheEdgeWhenNeitherSideHasRoom", {100, 30, 1100, 600}, {880, 30}},
                                         BesideCase{"LowEnoughToBeCutIsLifted", {100, 700, 300, 200}, {408, 540}},
                                         BesideCase{"AboveTheWorkAreaIsBroughtIn", {-50, -300, 300, 200}, {258, 0}},
                                         BesideCase{"AMaximisedWindow", {-8, -8, 1296, 816}, {880, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(PlaceViewer, WithoutAWindowStandsAtTheCentre) { EXPECT_EQ(placeViewer(viewerOf()), (Point{440, 270})); }

TEST(PlaceViewer, CascadesFromViewersAlreadyOpen) {
    // Each new viewer steps on from the last, whether the others stand at the centre or beside a window.
    EXPECT_EQ(placeViewer(viewerOf(std::nullopt, {{440, 270}})), (Point{464, 294}));
    EXPECT_EQ(placeViewer(viewerOf(std::nullopt, {{464, 294}, {440, 270}})), (Point{488, 318}));
    EXPECT_EQ(placeViewer(viewerOf(Rect{100, 50, 600, 400}, {{708, 50}})), (Point{732, 74}));
    // A viewer nearly on the spot hides the new one's caption too; one far enough away does not.
    EXPECT_EQ(placeViewer(viewerOf(std::nullopt, {{445, 263}})), (Point{464, 294}));
    EXPECT_EQ(placeViewer(viewerOf(std::nullopt, {{460, 270}})), (Point{440, 270}));
}

TEST(PlaceViewer, CascadeStartsAgainAtTheCornerWhenItWouldLeaveTheScreen) {
    // Beside a window low on the screen, at (808, 540): one step more would leave the screen.
    EXPECT_EQ(placeViewer(viewerOf(Rect{100, 600, 700, 200}, {{808, 540}})), (Point{0, 0}));
    EXPECT_EQ(placeViewer(viewerOf(Rect{100, 600, 700, 200}, {{808, 540}, {0, 0}})), (Point{24, 24}));
    std::vector<Point> full;
    for (int i = 0; i < 40; ++i) full.push_back({i * 24 % 880, i * 24 % 540});
    Point placed = placeViewer(viewerOf(std::nullopt, full));  // no place is free: still on the screen
    EXPECT_TRUE(kWork.contains(placed) && kWork.contains({placed.x + 399, placed.y + 259}));
}

TEST(PlaceViewer, ALargerViewerThanTheScreenKeepsItsCornerOnIt) {
    ViewerPlacement big = viewerOf();
    big.workArea = {100, 20, 300, 200};
    EXPECT_EQ(placeViewer(big), (Point{100, 20}));
}

}  // namespace
}  // namespace tolvane::viewer
