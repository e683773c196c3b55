// Drives the roll-up menu with arbitrary sequences of content changes, property
// writes, mouse input and clock steps, with click handlers that rebuild the menu or
// feed it input again. Besides the sanitizers, the target checks the open index, the
// layout and the hit test after every step.
#include <cstddef>
#include <cstdint>

#include "core/menu/rollup_menu.hpp"
#include "tests/fakes/fake_menu_ports.hpp"
#include "tests/fakes/fake_timers.hpp"
#include "tests/fakes/recording_menu_painter.hpp"

namespace {

using tolvane::menu::MenuHit;
using tolvane::menu::MenuPart;
using tolvane::menu::Point;
using tolvane::menu::RollupMenu;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool more() const { return pos_ < size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    int small(int range, int offset = 0) { return next() % range + offset; }
    Point point() { return Point{next() - 20, next() * 2 - 40}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void checkState(const RollupMenu& menu, Point pointer) {
    const int open = menu.currentGroup();
    check(open == RollupMenu::kNoGroup || (open >= 0 && open < menu.groupCount()) ||
          (open == 0 && menu.groupCount() == 0));
    const auto layout = menu.layout();
    check(static_cast<int>(layout.headers.size()) == menu.groupCount());
    const MenuHit hit = layout.hitTest(pointer);
    if (hit.part == MenuPart::Item) {
        check(hit.group == open);
        check(hit.item >= 0 && hit.item < static_cast<int>(menu.findGroup(open)->items.size()));
    } else if (hit.part != MenuPart::None) {
        check(hit.group >= 0 && hit.group < menu.groupCount());
    }
    tolvane::fakes::RecordingMenuPainter painter;
    menu.paint(painter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    tolvane::fakes::FakeTimers timers;
    tolvane::fakes::FakeMenuHost host;
    tolvane::fakes::RecordingMenuEvents events;
    tolvane::fakes::FakeTooltip tooltip;
    RollupMenu menu{{timers, host, events, tooltip}};
    Point pointer;
    int handlerMode = 0;
    int depth = 0;

    auto handler = [&] {
        if (depth > 2) return;
        ++depth;
        switch (handlerMode) {
            case 1:
                menu.clearGroups();
                break;
            case 2:
                menu.clearGroups();
                menu.insertGroup(u"N");
                menu.insertItem(u"n", 0);
                menu.setCurrentGroup(0);
                break;
            case 3:
                menu.leftPress(pointer);
                menu.leftRelease(pointer);
                break;
            default:
                break;
        }
        --depth;
    };
    events.onGroupClicked = handler;
    events.onItemClicked = handler;

    while (input.more()) {
        switch (input.small(17)) {
            case 0:
                menu.insertGroup(u"G", input.small(8, -1));
                break;
            case 1: {
                const int group = input.small(7, -2);
                if (group == -2)
                    menu.insertItem(u"I");
                else
                    menu.insertItem(u"I", group, input.small(8, -1), input.small(4, -1));
                break;
            }
            case 2:
                menu.clearGroups();
                break;
            case 3:
                menu.setCurrentGroup(input.small(7, -1));
                break;
            case 4:
                menu.setSize({input.next(), input.next() * 2});
                break;
            case 5:
                menu.setScrollSpeed(input.small(80, -4));
                break;
            case 6:
                menu.setGroupHeight(input.small(40, -2));
                break;
            case 7:
                pointer = input.point();
                menu.leftPress(pointer);
                break;
            case 8:
                pointer = input.point();
                menu.leftRelease(pointer);
                break;
            case 9:
                pointer = input.point();
                menu.rightPress(pointer);
                break;
            case 10:
                pointer = input.point();
                menu.rightRelease(pointer);
                break;
            case 11:
                pointer = input.point();
                menu.leftDoubleClick(pointer);
                break;
            case 12:
                pointer = input.point();
                menu.mouseMove(pointer);
                break;
            case 13:
                if (input.next() & 1)
                    menu.mouseLeave();
                else
                    menu.captureLost();
                break;
            case 14:
                timers.advance(std::chrono::milliseconds{input.next() * 4});
                break;
            case 15:
                menu.setGroupTip(input.small(5, -1), u"<b>tip");
                menu.setItemTip(input.small(5, -1), input.small(5, -1), u"tip<br>x");
                menu.setItemImageSize({input.next() % 64, input.next() % 64});
                menu.setItemImage(input.small(5, -1), input.small(3, -1));
                break;
            case 16:
                handlerMode = input.small(4);
                menu.scrollRows(input.small(7, -3));
                break;
        }
        events.log.clear();
        checkState(menu, pointer);
    }
    return 0;
}
