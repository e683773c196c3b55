// Figures for the tracking tick with fake ports, so they count the core's own work:
// a steady tick with Notepad in front, a tick whose target moved (a placement), a
// switch between two applications (a preset load each way) and a new dialog whose
// title chooses a document. The fakes' own lookups are included.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

#include "core/follow/placement/bar_drag.hpp"
#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking/foreground_tracker.hpp"
#include "core/json/json_document.hpp"
#include "core/platform/dialogs.hpp"
#include "core/presets/bar_settings.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_timers.hpp"

namespace {

using namespace tolvane;
using platform::ProcessId;
using platform::Rect;
using platform::WindowId;

// Documents parsed once; a load publishes one of them as the presets do, so a switch
// costs the tracker's and the placement's work only.
class PreparedPresets final : public presets::PresetLoading, public presets::BarGeometryStore {
public:
    presets::ShownPreset shown;
    std::function<void()> onShown;

    void add(const std::u16string& preset, const std::u16string& config, const std::u16string& json) {
        json::JsonDocument document;
        document.loadTextW(json);
        presets::ShownPreset value;
        value.activePreset = preset;
        value.activeConfigName = config;
        presets::readBarSettings(document, value);
        documents_[preset + u"\\" + config] = value;
    }
    bool loadPreset(std::u16string_view preset, std::u16string_view app, std::u16string_view config) override {
        std::u16string key = std::u16string(preset) + u"\\" + std::u16string(config.empty() ? u"config" : config);
        auto found = documents_.find(key);
        if (found == documents_.end()) return false;
        shown = found->second;
        shown.ownerApp = app;
        if (onShown) onShown();
        return true;
    }
    void storeBarGeometry(presets::StoredSize, std::optional<platform::Point>) override {}

private:
    std::map<std::u16string, presets::ShownPreset> documents_;
};

// A desktop with Notepad (mapped to its preset), Minesweeper and a few other processes,
// config.ini with the template's lists, and the bar wired as the program wires it.
struct Desk {
    Desk() {
        for (std::uint32_t pid = 200; pid < 260; ++pid) processes.processes.push_back({u"svchost.exe", ProcessId{pid}});
        processes.processes.push_back({u"Notepad.exe", ProcessId{10}});
        processes.processes.push_back({u"winmine.exe", ProcessId{20}});
        processes.creationTimes = {{ProcessId{10}, 1}, {ProcessId{20}, 2}};
        notepad = WindowId{0x100};
        winmine = WindowId{0x200};
        desktop.windows[notepad] = {ProcessId{10}, u"Untitled - Notepad", u"Notepad", {400, 200, 800, 600}};
        desktop.windows[winmine] = {ProcessId{20}, u"Minesweeper", u"", {50, 60, 300, 200}};
        lists.blacklist = {u"explorer.exe", u"taskmgr.exe", u"SearchApp.exe"};
        lists.appPresetKeys = {u"mspaint.exe", u"notepad.exe", u"wordpad.exe"};
        files.edit(
            u"C:\\Tolvane\\config.ini",
            text::utf16ToCp936(u"[配置]\r\n显示托盘=1\r\n黑名单应用=explorer.exe||taskmgr.exe||SearchApp.exe\r\n"
                               u"[特定应用]\r\nmspaint.exe=paint\r\nnotepad.exe=notepad\r\nwordpad.exe=notepad\r\n"));
        const std::u16string window = u"\"window\": {\"w\": 64, \"h\": 300, \"x\": 0, \"y\": 0}";
        presets.add(u"default", u"config",
                    u"{\"followWindow\": true, \"offsetX\": \"x+mw-w-24\", \"offsetY\": \"y+80\", " + window + u"}");
        presets.add(u"notepad", u"config",
                    u"{\"followWindow\": true, \"offsetX\": \"x-w\", \"offsetY\": \"y\", \"autoHeight\": true, " +
                        window +
                        u", \"subMenu\": {\"Font|字体\": \"font\", \"Find|Replace|查找\": \"find\", \"Print\": \"\"}}");
        for (const char16_t* config : {u"font", u"find"})
            presets.add(u"notepad", config, u"{\"followWindow\": true, \"offsetX\": \"x-w\", \"offsetY\": \"y\"}");
        presets.onShown = [this] {
            placement.presetShown();
            tracker.presetShown();
        };
        (void)presets.loadPreset(u"default", u"", u"");
        bar.shown = true;
    }

    fakes::CallLog log;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessQueries processes;
    fakes::FakeFileSystem files;
    fakes::FakeBarWindow bar{log};
    fakes::FakeTimers timers;
    PreparedPresets presets;
    settings::GlobalLists lists;
    follow::TrackingState tracking;
    bool miniMode = false;
    follow::BarPlacement placement{{desktop, bar, presets}, presets.shown, miniMode};
    follow::BarDrag drag{{desktop, timers, bar}, placement, tracking};
    follow::ForegroundTracker tracker{
        {desktop, processes, files, bar, presets}, presets.shown, lists, tracking, placement, drag, u"C:\\Tolvane"};
    WindowId notepad;
    WindowId winmine;
};

// Notepad in front and nothing changing: the tick every 50 ms while the user types.
void steadyTick(benchmark::State& state) {
    Desk desk;
    desk.desktop.foreground = desk.notepad;
    desk.tracker.trackForeground();
    for (auto _ : state) {
        desk.tracker.trackForeground();
        desk.log.clear();
    }
}
BENCHMARK(steadyTick);

// Notepad moves one pixel every tick: the offsets are evaluated and the bar moved.
void targetMoving(benchmark::State& state) {
    Desk desk;
    desk.desktop.foreground = desk.notepad;
    desk.tracker.trackForeground();
    Rect& rect = desk.desktop.windows.at(desk.notepad).rect;
    for (auto _ : state) {
        rect.left = rect.left == 400 ? 401 : 400;
        desk.tracker.trackForeground();
        desk.log.clear();
    }
}
BENCHMARK(targetMoving);

// Notepad and Minesweeper in turn: each tick loads a preset ("notepad", then "default").
void switchApplications(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        desk.desktop.foreground = desk.notepad;
        desk.tracker.trackForeground();
        desk.desktop.foreground = desk.winmine;
        desk.tracker.trackForeground();
        desk.log.clear();
    }
    state.SetItemsProcessed(state.iterations() * 2);  // ticks
}
BENCHMARK(switchApplications);

// A new Notepad dialog every tick: its title is read, the rules run and a document is shown.
void newDialog(benchmark::State& state) {
    Desk desk;
    desk.desktop.foreground = desk.notepad;
    desk.tracker.trackForeground();
    std::uint64_t next = 0x1000;
    for (auto _ : state) {
        const WindowId dialog{next++};
        desk.desktop.windows[dialog] = {
            ProcessId{10}, next % 2 ? u"Font" : u"Find", u"", {500, 300, 300, 200}, desk.notepad};
        desk.desktop.foreground = dialog;
        desk.tracker.trackForeground();
        desk.desktop.windows.erase(dialog);
        desk.log.clear();
    }
}
BENCHMARK(newDialog);

}  // namespace

BENCHMARK_MAIN();
