#pragma once
// Windows, monitors and a cursor described by the test; activations are recorded.
#include <map>
#include <string>
#include <vector>

#include "core/platform/desktop.hpp"

namespace tolvane::fakes {

class FakeDesktop final : public platform::Desktop {
public:
    struct Window {
        platform::ProcessId process = platform::ProcessId::None;
        std::u16string title{};
        std::u16string className{};
        platform::Rect rect{};
        platform::WindowId owner = platform::WindowId::None;
        bool visible = true;
    };

    platform::WindowId foreground = platform::WindowId::None;
    std::map<platform::WindowId, Window> windows;
    std::map<platform::ProcessId, platform::WindowId> mainWindows;
    std::vector<platform::Monitor> monitorList{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}};
    platform::Point cursor;
    bool leftButton = false;  // the primary mouse button is held
    std::vector<platform::WindowId> activated;
    std::vector<platform::WindowId> broughtToFront;
    mutable int windowSearches = 0;

    platform::WindowId foregroundWindow() const override { return foreground; }
    std::optional<platform::Rect> windowRect(platform::WindowId window) const override {
        const Window* w = find(window);
        return w ? std::optional(w->rect) : std::nullopt;
    }
    platform::WindowId rootOwner(platform::WindowId window) const override {
        const Window* w = find(window);
        if (!w) return platform::WindowId::None;
        while (w->owner != platform::WindowId::None && find(w->owner)) {
            window = w->owner;
            w = find(window);
        }
        return window;
    }
    std::u16string windowTitle(platform::WindowId window) const override {
        const Window* w = find(window);
        return w ? w->title : std::u16string{};
    }
    platform::ProcessId windowProcessId(platform::WindowId window) const override {
        const Window* w = find(window);
        return w ? w->process : platform::ProcessId::None;
    }
    bool windowVisible(platform::WindowId window) const override {
        const Window* w = find(window);
        return w && w->visible;
    }
    platform::WindowId findMainWindow(platform::ProcessId pid) const override {
        ++windowSearches;
        auto it = mainWindows.find(pid);
        return it == mainWindows.end() ? platform::WindowId::None : it->second;
    }
    bool ownsTopLevelWindowOfClass(platform::ProcessId pid, std::u16string_view className) const override {
        for (const auto& [id, w] : windows)
            if (w.process == pid && w.className == className) return true;
        return false;
    }
    platform::WindowId activateWindow(platform::WindowId window) override {
        activated.push_back(window);
        return platform::WindowId::None;
    }
    bool setForegroundWindow(platform::WindowId window) override {
        broughtToFront.push_back(window);
        foreground = window;
        return true;
    }
    platform::Point cursorPosition() const override { return cursor; }
    bool leftButtonDown() const override { return leftButton; }
    std::vector<platform::Monitor> monitors() const override { return monitorList; }

private:
    const Window* find(platform::WindowId window) const {
        auto it = windows.find(window);
        return it == windows.end() ? nullptr : &it->second;
    }
};

}  // namespace tolvane::fakes
