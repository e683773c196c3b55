#include "core/follow/placement/work_area.hpp"

#include <gtest/gtest.h>

namespace tolvane::follow {
namespace {

using platform::Monitor;
using platform::Rect;

// A primary screen with a task bar at the bottom and a second screen left of and above it.
const std::vector<Monitor> kMonitors = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
    {{-1280, -200, 1280, 1024}, {-1280, -200, 1280, 1024}, false},
};

TEST(KeepInsideWorkArea, MovesTheBarOntoTheMonitorItIsOn) {
    struct Case {
        const char* what;
        Rect bar;
        Rect kept;
    };
    const Case cases[] = {
        {"inside the primary", {100, 100, 40, 250}, {100, 100, 40, 250}},
        {"inside the left monitor, negative coordinates", {-600, -150, 40, 250}, {-600, -150, 40, 250}},
        {"over the primary's right edge", {1900, 100, 40, 250}, {1880, 100, 40, 250}},
        {"over the task bar", {100, 900, 40, 250}, {100, 790, 40, 250}},
        {"mostly on the left monitor, over its top", {-30, -300, 40, 250}, {-40, -200, 40, 250}},
        {"beyond every monitor: the nearest", {3000, 500, 40, 250}, {1880, 500, 40, 250}},
        {"where a gone monitor stood, far up-left", {-5000, -5000, 40, 250}, {-1280, -200, 40, 250}},
        {"larger than the work area", {100, 100, 40, 1200}, {100, 0, 40, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keepInsideWorkArea(c.bar, kMonitors), c.kept);
    }
    EXPECT_EQ(keepInsideWorkArea({-50, -50, 40, 250}, {}), (Rect{-50, -50, 40, 250}));
}

}  // namespace
}  // namespace tolvane::follow
