#pragma once
// A menu on fake ports: 100 x 200 pixels, 20-pixel headers, 24-pixel rows (a 16-pixel
// item font plus padding), so three groups leave an item area of 140 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu/rollup_menu.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "fakes/fake_timers.hpp"
#include "fakes/recording_menu_painter.hpp"

namespace tolvane::menu {

class MenuTest : public testing::Test {
protected:
    fakes::FakeTimers timers;
    fakes::FakeMenuHost host;
    fakes::RecordingMenuEvents events;
    fakes::FakeTooltip tooltip;
    RollupMenu menu{{timers, host, events, tooltip}};

    // Appends one group per count, named "A", "B", ... with items "A0", "A1", ...
    void build(const std::vector<int>& itemCounts) {
        for (std::size_t g = 0; g < itemCounts.size(); ++g) {
            const std::u16string name(1, static_cast<char16_t>(u'A' + g));
            ASSERT_TRUE(menu.insertGroup(name));
            for (int i = 0; i < itemCounts[g]; ++i)
                ASSERT_TRUE(menu.insertItem(name + static_cast<char16_t>(u'0' + i), static_cast<int>(g)));
        }
    }

    // Groups A (3 items), B (10 items, more than fit) and C (2 items) on a 100 x 200 menu, A open.
    void buildStandard() {
        menu.setSize({100, 200});
        build({3, 10, 2});
    }

    void click(Point p) {
        menu.leftPress(p);
        menu.leftRelease(p);
    }
    void rightClick(Point p) {
        menu.rightPress(p);
        menu.rightRelease(p);
    }

    fakes::PaintRecord painted() const {
        fakes::RecordingMenuPainter painter;
        menu.paint(painter);
        return painter.record;
    }
};

// Points on the standard menu with A open: headers A 0-20, B 160-180, C 180-200; A's rows from 20.
inline constexpr Point kHeaderA{50, 10};
inline constexpr Point kHeaderB{50, 170};
inline constexpr Point kHeaderC{50, 190};
inline constexpr Point kItemA1{50, 50};
inline constexpr Point kItemA2{50, 80};
inline constexpr Point kBelowItemsOfA{50, 130};

}  // namespace tolvane::menu
