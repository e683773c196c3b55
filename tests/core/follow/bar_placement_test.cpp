#include "core/follow/placement/bar_placement.hpp"

#include <gtest/gtest.h>

#include "tracking_fixture.hpp"

namespace tolvane::follow {
namespace {

class BarPlacementTest : public TrackingFixture {
protected:
    // Shows a preset of the given text; the placement gives the bar its size, as after any load.
    void showPreset(const std::u16string& json) {
        shown.addDocument(u"test", json);
        shown.show(u"test");
        log.clear();
    }

    WindowId target(Rect rect) { return addWindow(ProcessId{50}, rect); }
};

TEST_F(BarPlacementTest, OffsetsPutTheBarBesideTheTarget) {
    struct Case {
        std::u16string offsetX, offsetY;
        Rect target;
        Rect bar;
    };
    const Case cases[] = {
        {u"x+mw", u"y", {400, 200, 600, 500}, {1000, 200, 43, 252}},
        {u"x-w", u"y+mh-h", {400, 200, 600, 500}, {357, 448, 43, 252}},
        {u"x+mw/2-w/2", u"y+10", {400, 200, 600, 500}, {678, 210, 43, 252}},
        // A maximised window on a monitor left of the primary one: negative coordinates, and the
        // bar kept on the monitor it mostly stands on.
        {u"x+mw-w", u"y", {-1288, -208, 1296, 1040}, {-43, -200, 43, 252}},
        // A target at the right edge: the bar stays inside the work area.
        {u"x+mw", u"y", {1500, 100, 420, 300}, {1877, 100, 43, 252}},
        {u"nonsense", u"", {400, 200, 600, 500}, {0, 0, 43, 252}},
    };
    desktop.monitorList.push_back({{-1280, -200, 1280, 1024}, {-1280, -200, 1280, 1024}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offsetX.begin(), c.offsetX.end()));
        showPreset(followingPreset(c.offsetX, c.offsetY));
        placement.placeBar(target(c.target));
        EXPECT_EQ(bar.rect, c.bar);
        EXPECT_TRUE(bar.shown);
        EXPECT_TRUE(bar.topmost);
    }
}

TEST_F(BarPlacementTest, PlacesOnlyWhenSomethingItDependsOnChanged) {
    showPreset(followingPreset());
    const WindowId window = target({400, 200, 600, 500});
    placement.placeBar(window);
    EXPECT_EQ(log, (fakes::CallLog{"geometry"}));  // moved and sized in one call; already shown

    log.clear();
    for (int i = 0; i < 5; ++i) placement.placeBar(window);
    EXPECT_TRUE(log.empty());

    desktop.windows.at(window).rect.left = 420;  // the target moved
    placement.placeBar(window);
    EXPECT_EQ(log, (fakes::CallLog{"geometry"}));
    EXPECT_EQ(bar.rect.left, 1020);

    log.clear();
    shown.reload(followingPreset(u"x+mw+5"));  // the preset changed
    placement.placeBar(window);
    EXPECT_EQ(bar.rect.left, 1025);

    log.clear();
    bar.setVisible(false);  // hidden by the tracker
    placement.placeBar(window);
    EXPECT_EQ(log, (fakes::CallLog{"hide", "show"}));
}

TEST_F(BarPlacementTest, TargetWithoutAreaLeavesTheBarAlone) {
    showPreset(followingPreset());
    bar.shown = false;
    for (Rect empty : {Rect{100, 100, 0, 500}, Rect{100, 100, 500, 0}}) {
        placement.placeBar(target(empty));
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(bar.shown);
    }
    placement.placeBar(WindowId{0xDEAD});  // no such window
    EXPECT_TRUE(log.empty());
}

TEST_F(BarPlacementTest, BarThatDoesNotFollowKeepsItsStoredPosition) {
    showPreset(
        u"{\"followWindow\": false, \"offsetX\": \"x+mw\", \"offsetY\": \"y\","
        u" \"window\": {\"w\": 50, \"h\": 300, \"x\": 700, \"y\": 40}}");
    EXPECT_EQ(bar.rect, (Rect{700, 40, 50, 300}));
    bar.shown = false;
    placement.placeBar(target({100, 100, 400, 300}));
    EXPECT_EQ(log, (fakes::CallLog{"show"}));
    EXPECT_EQ(bar.rect, (Rect{700, 40, 50, 300}));
}

TEST_F(BarPlacementTest, StoredSizeIsScaledToTheMonitorAndStoredPositionKeptOnAScreen) {
    struct Case {
        const char* what;
        int dpi;
        std::u16string window;
        Rect bar;
    };
    const Case cases[] = {
        {"96 DPI", 96, u"{\"w\": 50, \"h\": 300, \"x\": 700, \"y\": 40}", {700, 40, 50, 300}},
        {"144 DPI", 144, u"{\"w\": 50, \"h\": 300, \"x\": 700, \"y\": 40}", {700, 40, 75, 450}},
        {"on a monitor that is gone", 96, u"{\"w\": 50, \"h\": 300, \"x\": -900, \"y\": -400}", {0, 0, 50, 300}},
        {"without a position", 96, u"{\"w\": 50, \"h\": 300}", {1000, 100, 50, 300}},
        {"without a size", 96, u"{\"w\": 0, \"h\": 300, \"x\": 5, \"y\": 5}", {1000, 100, 43, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar.rect = {1000, 100, 43, 252};
        bar.dpiValue = c.dpi;
        showPreset(u"{\"followWindow\": false, \"window\": " + c.window + u"}");
        EXPECT_EQ(bar.rect, c.bar);
    }
    miniMode = true;
    bar.rect = {1000, 100, 43, 252};
    showPreset(u"{\"followWindow\": false, \"window\": {\"w\": 50, \"h\": 300, \"x\": 700, \"y\": 40}}");
    EXPECT_EQ(bar.rect, (Rect{1000, 100, 43, 252}));  // the cover keeps its size
}

TEST_F(BarPlacementTest, AutoHeightShrinksToTheWindowAndGrowsBackOnlyAsFarAsItShrank) {
    showPreset(followingPreset(u"x+mw", u"y", u", \"autoHeight\": true"));
    const WindowId tall = target({100, 100, 400, 600});
    const WindowId small = target({100, 100, 400, 200});
    const WindowId medium = target({100, 100, 400, 230});
    placement.placeBar(tall);
    EXPECT_EQ(bar.rect.height, 252);
    placement.placeBar(small);
    EXPECT_EQ(bar.rect.height, 200);

    desktop.windows.at(small).rect.height = 240;  // the window grew
    placement.placeBar(small);
    EXPECT_EQ(bar.rect.height, 200);  // only back to the largest height it was shrunk to: 200

    desktop.windows.at(small).rect.height = 150;
    placement.placeBar(small);
    desktop.windows.at(small).rect.height = 300;
    placement.placeBar(small);
    EXPECT_EQ(bar.rect.height, 200);

    placement.placeBar(medium);  // a new window starts a new memory; the preset's height does not return
    EXPECT_EQ(bar.rect.height, 200);
    EXPECT_TRUE(shown.stores.empty());
}

TEST_F(BarPlacementTest, AutoHeightStopsAtTheMinimumHeight) {
    showPreset(followingPreset(u"x+mw", u"y+mh-h", u", \"autoHeight\": true, \"mxnHeight\": 220"));
    placement.placeBar(target({100, 100, 400, 200}));
    EXPECT_EQ(bar.rect, (Rect{500, 80, 43, 220}));  // the top reckoned with the height the bar gets
}

TEST_F(BarPlacementTest, PinnedWindowGetsItsRectangleUntilThePinIsRemoved) {
    showPreset(followingPreset());
    const WindowId window = target({400, 200, 600, 500});
    const WindowId other = target({100, 100, 200, 200});
    placement.placeBar(window);
    placement.moveWindowTo(50, 60);
    placement.setPin(window, true);
    EXPECT_TRUE(placement.pinned(window));
    EXPECT_TRUE(bar.pinMark);  // marked at once, where it stands

    placement.placeBar(other);
    EXPECT_EQ(bar.rect.left, 300);
    EXPECT_FALSE(bar.pinMark);  // beside a window without a pin
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, (Rect{50, 60, 43, 252}));
    EXPECT_TRUE(bar.pinMark);

    placement.moveWindowTo(70, 80);
    placement.setPin(window, true);  // pinned already: the pin stays as it was
    placement.placeBar(other);
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, (Rect{50, 60, 43, 252}));

    placement.setPin(window, false);  // and the bar goes back beside the window at once
    EXPECT_FALSE(placement.pinned(window));
    EXPECT_EQ(bar.rect, (Rect{1000, 200, 43, 252}));
    EXPECT_FALSE(bar.pinMark);
    EXPECT_EQ(bar.pinMarkChanges, 6);  // once per change, never again for the same state
    EXPECT_TRUE(shown.stores.empty());
}

// The bar pinned at `pinnedAt` beside a window at {400, 200, 600, 500}; the window then stands at `moved`.
struct FollowedPinCase {
    const char* name;
    Rect pinnedAt;
    Rect moved;
    Rect bar;
};

class PinnedBarFollowsItsWindow : public BarPlacementTest, public testing::WithParamInterface<FollowedPinCase> {};

TEST_P(PinnedBarFollowsItsWindow, KeepingToTheNearerEdges) {
    const FollowedPinCase& c = GetParam();
    showPreset(followingPreset());
    const WindowId window = target({400, 200, 600, 500});
    placement.placeBar(window);
    placement.moveWindowTo(c.pinnedAt.left, c.pinnedAt.top);
    placement.setPin(window, true);
    ASSERT_EQ(bar.rect, c.pinnedAt);

    desktop.windows.at(window).rect = c.moved;
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, c.bar);
    EXPECT_TRUE(bar.pinMark);
    EXPECT_TRUE(placement.pinned(window));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinnedBarFollowsItsWindow,
    testing::Values(
        // Moved without a change of size: the bar moves by the same amount, wherever it was pinned.
        FollowedPinCase{"MovedInsideAtTopLeft", {420, 230, 43, 252}, {500, 150, 600, 500}, {520, 180, 43, 252}},
        FollowedPinCase{"MovedOutsideAtRight", {1010, 400, 43, 252}, {300, 260, 600, 500}, {910, 460, 43, 252}},
        FollowedPinCase{"MovedLeftOfIt", {340, 220, 43, 252}, {700, 100, 600, 500}, {640, 120, 43, 252}},
        // Resized: the bar keeps to the edges it is nearer to; one beyond the right or the bottom
        // edge stays beside that edge, one in the left or top half stays with the left or top edge.
        FollowedPinCase{
            "WidenedBarBesideTheRightEdge", {1010, 300, 43, 252}, {400, 200, 800, 500}, {1210, 300, 43, 252}},
        FollowedPinCase{"WidenedBarInTheLeftHalf", {420, 300, 43, 252}, {400, 200, 800, 500}, {420, 300, 43, 252}},
        FollowedPinCase{"TallerBarInTheBottomHalf", {420, 420, 43, 252}, {400, 200, 600, 600}, {420, 520, 43, 252}},
        FollowedPinCase{"ShrunkFromTheTopLeft", {950, 410, 43, 252}, {500, 300, 500, 400}, {950, 410, 43, 252}},
        // The window's new place would take the bar off the screen: it stays on it.
        FollowedPinCase{"MovedToTheScreensEdge", {1010, 300, 43, 252}, {1400, 200, 600, 500}, {1877, 300, 43, 252}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinFor, AnchorsEachAxisToTheEdgeNearerTheBarsMiddle) {
    const Rect window{100, 100, 200, 100};
    struct Case {
        Rect bar;
        PinAnchor horizontal, vertical;
    };
    const Case cases[] = {
        {{110, 110, 20, 20}, {PinEdge::Start, 10}, {PinEdge::Start, 10}},
        {{280, 170, 20, 20}, {PinEdge::End, -20}, {PinEdge::End, -30}},
        {{190, 140, 20, 20}, {PinEdge::Start, 90}, {PinEdge::Start, 40}},  // at the middle: the left and top edges
        {{191, 141, 20, 20}, {PinEdge::End, -109}, {PinEdge::End, -59}},
        {{40, 250, 20, 20}, {PinEdge::Start, -60}, {PinEdge::End, 50}},  // outside, left and below
    };
    for (const Case& c : cases) {
        const Pin pin = pinFor(WindowId{7}, window, c.bar);
        EXPECT_EQ(pin.horizontal, c.horizontal) << c.bar.left;
        EXPECT_EQ(pin.vertical, c.vertical) << c.bar.top;
        EXPECT_EQ(pinnedPlace(pin, window), (platform::Point{c.bar.left, c.bar.top}));
    }
}

TEST_F(BarPlacementTest, PinOfAClosedWindowIsNotInheritedByANewWindowWithItsHandle) {
    showPreset(followingPreset());
    const WindowId window = target({400, 200, 600, 500});
    placement.placeBar(window);
    placement.moveWindowTo(50, 60);
    placement.setPin(window, true);

    desktop.windows.erase(window);
    placement.placeBar(target({100, 100, 200, 200}));
    desktop.windows[window] = {ProcessId{60}, u"", u"", {700, 300, 300, 300}};  // the handle is reused
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, (Rect{1000, 300, 43, 252}));
    EXPECT_FALSE(placement.pinned(window));
}

TEST_F(BarPlacementTest, MonitorWithAnotherResolutionRescalesTheBarBesideItsTarget) {
    showPreset(followingPreset(u"x-w", u"y", u", \"minWidth\": 30, \"maxWidth\": 100, \"maxHeight\": 600"));
    const WindowId window = target({400, 200, 600, 500});
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, (Rect{357, 200, 43, 252}));

    bar.dpiValue = 144;  // the bar now stands on a 150 % monitor
    log.clear();
    placement.placeBar(window);
    EXPECT_EQ(bar.limits, (platform::SizeLimits{45, 150, 0, 900}));
    EXPECT_EQ(bar.rect, (Rect{400 - 65, 200, 65, 378}));
    EXPECT_EQ(log, (fakes::CallLog{"sizeLimits", "geometry"}));
    EXPECT_TRUE(shown.stores.empty());
}

TEST_F(BarPlacementTest, UserGeometryIsStoredOnlyWhenAStoredValueChanged) {
    struct Case {
        const char* what;
        bool followWindow;
        int dpi;
        Rect bar;
        bool stored;
    };
    const Case cases[] = {
        {"same size", true, 96, {10, 10, 50, 300}, false},
        {"moved while following", true, 96, {90, 90, 50, 300}, false},
        {"resized", true, 96, {10, 10, 60, 300}, true},
        {"same size at 144 DPI", true, 144, {10, 10, 75, 450}, false},
        {"resized at 144 DPI", true, 144, {10, 10, 90, 450}, true},
        {"not following, same place", false, 96, {700, 40, 50, 300}, false},
        {"not following, moved", false, 96, {701, 40, 50, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.stores.clear();
        bar.dpiValue = c.dpi;
        showPreset(std::u16string(u"{\"followWindow\": ") + (c.followWindow ? u"true" : u"false") +
                   u", \"window\": {\"w\": 50, \"h\": 300, \"x\": 700, \"y\": 40}}");
        bar.rect = c.bar;
        placement.storeUserGeometry();
        ASSERT_EQ(shown.stores.size(), c.stored ? 1u : 0u);
        if (c.stored) {
            // Sizes in 96-DPI pixels, the position (only for a bar that does not follow) as it stands.
            EXPECT_EQ(shown.stores[0].size, (presets::StoredSize{c.bar.width * 96 / c.dpi, c.bar.height * 96 / c.dpi}));
            EXPECT_EQ(shown.stores[0].position,
                      c.followWindow ? std::nullopt : std::optional<platform::Point>({c.bar.left, c.bar.top}));
        }
    }
}

TEST_F(BarPlacementTest, UserMovingOrSizingTheBarIsNotUndoneWhileItLastsAndIsStoredOnce) {
    showPreset(followingPreset());
    const WindowId window = target({400, 200, 600, 500});
    placement.placeBar(window);
    placement.userMoveSizeStarted();
    bar.rect.width = 80;  // the user drags the border
    placement.placeBar(window);
    EXPECT_EQ(bar.rect, (Rect{1000, 200, 80, 252}));
    placement.userMoveSizeEnded();
    ASSERT_EQ(shown.stores.size(), 1u);
    EXPECT_EQ(shown.stores[0].size.width, 80);

    placement.placeBar(window);
    placement.storeUserGeometry();
    EXPECT_EQ(shown.stores.size(), 1u);  // nothing changed since
}

}  // namespace
}  // namespace tolvane::follow
