#pragma once
// The bar's windows report their events here from the moment they exist; the bar's
// owner, which is made from those windows, is connected once it exists. Events that
// arrive before (none do, as the windows show nothing until start-up) are dropped.
#include "core/menu/menu_ports.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/tray_icon_port.hpp"

namespace tolvane::shell {

class BarEventRelay final : public menu::MenuEvents, public platform::BarWindowEvents, public platform::TrayIconEvents {
public:
    template <typename Owner>
    void connect(Owner& owner) {
        menu_ = &owner;
        window_ = &owner;
        tray_ = &owner;
    }

    void groupClicked(menu::GroupRef group) override { forward(&menu::MenuEvents::groupClicked, group); }
    void itemClicked(menu::ItemRef item) override { forward(&menu::MenuEvents::itemClicked, item); }
    void groupRightClicked(menu::GroupRef group) override { forward(&menu::MenuEvents::groupRightClicked, group); }
    void itemRightClicked(menu::ItemRef item) override { forward(&menu::MenuEvents::itemRightClicked, item); }
    void leftPressed(menu::Point point) override { forward(&menu::MenuEvents::leftPressed, point); }
    void rightPressed(menu::Point point) override { forward(&menu::MenuEvents::rightPressed, point); }
    void leftReleased(menu::Point point) override { forward(&menu::MenuEvents::leftReleased, point); }
    void doubleClicked(menu::Point point) override { forward(&menu::MenuEvents::doubleClicked, point); }

    void userMoveSize(bool started) override {
        if (window_) window_->userMoveSize(started);
    }
    void resolutionChanged() override {
        if (window_) window_->resolutionChanged();
    }
    void coverDoubleClicked() override {
        if (window_) window_->coverDoubleClicked();
    }
    void coverLeftButton(bool pressed) override {
        if (window_) window_->coverLeftButton(pressed);
    }
    void trayMenuRequested() override {
        if (tray_) tray_->trayMenuRequested();
    }

private:
    template <typename Event, typename Argument>
    void forward(Event event, Argument argument) {
        if (menu_) (menu_->*event)(argument);
    }

    menu::MenuEvents* menu_ = nullptr;
    platform::BarWindowEvents* window_ = nullptr;
    platform::TrayIconEvents* tray_ = nullptr;
};

}  // namespace tolvane::shell
