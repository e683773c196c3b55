#pragma once
// A desktop with applications, a bar, config.ini and presets, and the tracker, the
// placement and the drag working on them, as the bar program wires them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/follow/placement/bar_drag.hpp"
#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking/foreground_tracker.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_shown_document.hpp"
#include "fakes/fake_timers.hpp"

namespace tolvane::platform {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

}  // namespace tolvane::platform

namespace tolvane::fakes {

inline void PrintTo(const FakeShownPreset::Load& load, std::ostream* os) {
    auto text = [](const std::u16string& s) { return text::utf16ToUtf8(s); };
    *os << "{" << text(load.preset) << ", " << text(load.app) << ", " << text(load.config) << ", "
        << (load.loaded ? "loaded" : "failed") << "}";
}

}  // namespace tolvane::fakes

namespace tolvane::follow {

using platform::ProcessId;
using platform::Rect;
using platform::WindowId;

// A preset main document that follows the target at the given offsets.
inline std::u16string followingPreset(const std::u16string& offsetX = u"x+mw", const std::u16string& offsetY = u"y",
                                      const std::u16string& more = u"") {
    return u"{\"followWindow\": true, \"offsetX\": \"" + offsetX + u"\", \"offsetY\": \"" + offsetY +
           u"\", \"window\": {\"w\": 43, \"h\": 252}" + more + u"}";
}

class TrackingFixture : public ::testing::Test {
protected:
    static constexpr ProcessId kSelf{100};

    TrackingFixture() {
        processes.self = kSelf;
        // As the bar's owner wires them: every document shown reaches the placement and the tick.
        shown.onShown = [this] {
            placement.presetShown();
            tracker.presetShown();
        };
        shown.addDocument(u"default", followingPreset());
        shown.show(u"default");
        bar.shown = true;
        bar.rect = {1000, 100, 43, 252};
    }

    // A running application with one top-level window; its process is named exe.
    WindowId addApp(const std::u16string& exe, std::uint32_t pid, Rect rect = {100, 100, 800, 600},
                    const std::u16string& title = u"Untitled") {
        const ProcessId id{pid};
        processes.processes.push_back({exe, id});
        processes.creationTimes[id] = 1000 + pid;
        return addWindow(id, rect, title);
    }

    // Another window of a running process; owned by owner when one is given.
    WindowId addWindow(ProcessId pid, Rect rect, const std::u16string& title = u"", WindowId owner = WindowId::None) {
        const WindowId window{nextWindow_++};
        desktop.windows[window] = {pid, title, u"", rect, owner};
        return window;
    }

    ProcessId processOf(WindowId window) { return desktop.windows.at(window).process; }

    // config.ini's application map, written to the file and read into the lists; the presets'
    // folders are there (a mapping to a missing folder is given to the loader once only).
    void mapApps(std::initializer_list<std::pair<std::u16string, std::u16string>> map) {
        std::u16string ini = u"[配置]\r\n[特定应用]\r\n";
        lists.appPresetKeys.clear();
        for (const auto& [exe, preset] : map) {
            ini += exe + u"=" + preset + u"\r\n";
            lists.appPresetKeys.push_back(exe);
            files.folders.insert(u"C:\\Tolvane\\preset\\" + preset);
        }
        files.edit(u"C:\\Tolvane\\config.ini", text::utf16ToCp936(ini));
    }

    // The path of a preset document as the bar reads it.
    static std::u16string presetFile(const std::u16string& preset, const std::u16string& config = u"config") {
        return u"C:\\Tolvane\\preset\\" + preset + u"\\" + config + u".json";
    }

    void front(WindowId window) { desktop.foreground = window; }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) tracker.trackForeground();
    }

    // The loads asked for since the last call.
    std::vector<fakes::FakeShownPreset::Load> takeLoads() {
        std::vector<fakes::FakeShownPreset::Load> loads;
        loads.swap(shown.loads);
        return loads;
    }

    int geometryCalls() const { return static_cast<int>(std::count(log.begin(), log.end(), "geometry")); }

    fakes::CallLog log;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessQueries processes;
    fakes::FakeFileSystem files;
    fakes::FakeBarWindow bar{log};
    fakes::FakeTimers timers;
    fakes::FakeShownPreset shown;
    settings::GlobalLists lists;
    TrackingState tracking;
    bool miniMode = false;
    BarPlacement placement{{desktop, bar, shown}, shown.value, miniMode};
    BarDrag drag{{desktop, timers, bar}, placement, tracking};
    ForegroundTracker tracker{
        {desktop, processes, files, bar, shown}, shown.value, lists, tracking, placement, drag, u"C:\\Tolvane"};

private:
    std::uint64_t nextWindow_ = 0x1000;
};

}  // namespace tolvane::follow
