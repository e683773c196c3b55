#pragma once
// The bar's answers to the menu's events, each a handler the program connects to the
// subsystem that owns it (actions, dragging, the context menu). An event without a
// handler does nothing beyond what the menu itself does (a header click opens its group).
#include <functional>

#include "core/menu/menu_ports.hpp"

namespace tolvane::shell {

class BarEvents final : public menu::MenuEvents {
public:
    std::function<void(menu::GroupRef)> onGroupClicked;
    std::function<void(menu::ItemRef)> onItemClicked;
    std::function<void(menu::GroupRef)> onGroupRightClicked;
    std::function<void(menu::ItemRef)> onItemRightClicked;
    std::function<void(menu::Point)> onLeftPressed;
    std::function<void(menu::Point)> onRightPressed;
    std::function<void(menu::Point)> onLeftReleased;
    std::function<void(menu::Point)> onDoubleClicked;

    void groupClicked(menu::GroupRef group) override { call(onGroupClicked, group); }
    void itemClicked(menu::ItemRef item) override { call(onItemClicked, item); }
    void groupRightClicked(menu::GroupRef group) override { call(onGroupRightClicked, group); }
    void itemRightClicked(menu::ItemRef item) override { call(onItemRightClicked, item); }
    void leftPressed(menu::Point point) override { call(onLeftPressed, point); }
    void rightPressed(menu::Point point) override { call(onRightPressed, point); }
    void leftReleased(menu::Point point) override { call(onLeftReleased, point); }
    void doubleClicked(menu::Point point) override { call(onDoubleClicked, point); }

private:
    template <typename Handler, typename Argument>
    static void call(const Handler& handler, Argument argument) {
        if (handler) handler(argument);
    }
};

}  // namespace tolvane::shell
