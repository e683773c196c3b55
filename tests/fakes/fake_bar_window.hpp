#pragma once
// Records what the core asked of the bar window, the tray icon and the preset loader,
// in one shared call log so tests can check the order of steps.
#include <string>
#include <vector>

#include "core/platform/bar_window_port.hpp"
#include "core/platform/tray_icon_port.hpp"
#include "core/presets/preset_loading.hpp"

namespace tolvane::fakes {

using CallLog = std::vector<std::string>;

class FakeBarWindow final : public platform::BarWindowPort {
public:
    explicit FakeBarWindow(CallLog& log) : log_(log) {}
    platform::WindowId id{0xBA7};
    platform::Rect rect{0, 0, 43, 252};
    bool shown = false;
    bool topmost = true;
    int opacity = 255;
    platform::SizeLimits limits{0, 0, 0, 0};  // not -1: a test sees whether start-up set them

    platform::WindowId windowId() const override { return id; }
    platform::Rect geometry() const override { return rect; }
    void setGeometry(const platform::Rect& r) override {
        rect = r;
        log_.push_back("geometry");
    }
    bool visible() const override { return shown; }
    void setVisible(bool v) override {
        shown = v;
        log_.push_back(v ? "show" : "hide");
    }
    int raises = 0;  // calls that put the bar at the top of the topmost windows
    void setTopmost(bool t) override {
        topmost = t;
        if (t) ++raises;
    }
    void setOpacity(int alpha) override { opacity = alpha; }
    void setSizeLimits(const platform::SizeLimits& l) override {
        limits = l;
        log_.push_back("sizeLimits");
    }
    int dpiValue = 96;
    int dpi() const override { return dpiValue; }
    bool pinMark = false;
    int pinMarkChanges = 0;
    void showPinMark(bool pinned) override {
        pinMark = pinned;
        ++pinMarkChanges;
    }

private:
    CallLog& log_;
};

class FakeTrayIcon final : public platform::TrayIconPort {
public:
    explicit FakeTrayIcon(CallLog& log) : log_(log) {}
    bool addSucceeds = true;
    bool shown = false;
    bool wanted = false;  // an icon was asked for and not removed
    bool handlerAttached = false;
    bool addIcon(std::u16string_view) override {
        log_.push_back("addIcon");
        wanted = true;
        shown = addSucceeds;
        return addSucceeds;
    }
    // The taskbar announces itself: an icon asked for is added again, as the real window does.
    void taskbarCreated() {
        if (wanted) shown = true;
    }
    // The icon's menu opens on a right click only with an icon shown and a handler attached.
    bool menuReachable() const { return shown && handlerAttached; }
    std::u16string tip;
    void setTip(std::u16string_view text) override { tip = text; }
    void attachHandler() override {
        log_.push_back("attachHandler");
        handlerAttached = true;
    }
    void removeIcon() override {
        log_.push_back("removeIcon");
        wanted = false;
        shown = false;
    }

private:
    CallLog& log_;
};

class FakePresetLoading final : public presets::PresetLoading {
public:
    explicit FakePresetLoading(CallLog& log) : log_(log) {}
    std::vector<std::u16string> loaded;
    bool loadSucceeds = true;
    bool loadPreset(std::u16string_view presetName, std::u16string_view, std::u16string_view) override {
        loaded.emplace_back(presetName);
        log_.push_back("loadPreset");
        return loadSucceeds;
    }

private:
    CallLog& log_;
};

}  // namespace tolvane::fakes
