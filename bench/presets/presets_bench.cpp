// Figures for the core share of switching to a large preset: a 30 KB document with
// 600 items and 40 icons, read and parsed, built into the menu on fake ports (no
// painting, no image decoding), and saved after a change. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <string>

#include "core/menu/rollup_menu.hpp"
#include "core/presets/menu_building.hpp"
#include "core/presets/preset_text.hpp"
#include "core/presets/shown_preset_controller.hpp"
#include "fakes/fake_bar_window.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "fakes/fake_timers.hpp"

namespace {

using namespace tolvane;

constexpr int kGroups = 20;
constexpr int kItemsPerGroup = 30;
constexpr int kIcons = 40;
const std::u16string kProgram = u"C:\\Tolvane";

// A preset as people write them: one entry a line, Chinese names, tips on some, every entry with an
// icon (40 files in all: the groups show the first 20) and an action; about 30 KB.
std::string largePreset(const std::string& flavour) {
    std::string text =
        "{\r\n\t\"menuTextShow\": true, \"itemTextShow\": true, \"menuIconShow\": true, \"itemIconShow\": true,\r\n"
        "\t\"icon_w\": 24, \"icon_h\": 24, \"menu_h\": 28, \"window\": {\"w\": 180, \"h\": 640},\r\n\t\"items\": {\r\n";
    int icon = 0;
    for (int g = 0; g < kGroups; ++g) {
        text += "\t\t\"" + flavour + "组" + std::to_string(g) + "\": {\"tip\": \"工具\", \"icon\": \"i" +
                std::to_string(g) + ".png\", \"items\": {\r\n";
        for (int i = 0; i < kItemsPerGroup; ++i) {
            const std::string tip = i % 3 == 0 ? "\"tip\":\"提示\"," : "";  // most items have no tip
            text += "\t\"项" + std::to_string(i) + "\":{" + tip + "\"icon\":\"i" + std::to_string(icon++ % kIcons) +
                    ".png\",\"click\":\"key||^s\"}";
            text += i + 1 < kItemsPerGroup ? ",\r\n" : "\r\n";
        }
        text += g + 1 < kGroups ? "\t\t}},\r\n" : "\t\t}}\r\n";
    }
    return text + "\t}\r\n}\r\n";
}

std::u16string decimal(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Image lists that only count: decoding is the Win32 side's share.
class CountingImages final : public menu::MenuImages {
public:
    int added = 0;  // in both lists since the last build began
    void reset(menu::ImageListKind list, menu::Size) override {
        if (list == menu::ImageListKind::Groups) added = 0;
    }
    int add(menu::ImageListKind, std::string_view, std::optional<menu::Color>) override { return added++; }
    // Whether the file is read and decoded, or taken as decoded before, is the Win32 side's share too.
    int addFile(menu::ImageListKind, const menu::ImageFile&, std::optional<menu::Color>) override { return added++; }
};

// Nobody listens for the documents shown: the placement's share is the tick benchmark's.
struct NoListener final : presets::ShownPresetListener {
    void shownPresetChanged(const presets::ShownPreset&) override {}
};

struct Bar {
    fakes::CallLog log;
    fakes::FakeFileSystem files;
    fakes::FakeTimers timers;
    fakes::FakeBarWindow window{log};
    fakes::FakeDialogs dialogs;
    fakes::FakeMenuHost host;
    fakes::RecordingMenuEvents events;
    fakes::FakeTooltip tooltip;
    menu::RollupMenu menu{{timers, host, events, tooltip}};
    CountingImages images;
    presets::ShownPreset shown;
    NoListener listener;
    presets::ShownPresetController controller{
        {files, timers, window, dialogs, menu, images}, shown, kProgram, listener};

    Bar() {
        for (const char* preset : {"a", "b"}) {
            const std::u16string folder = kProgram + u"\\preset\\" + std::u16string(preset, preset + 1) + u"\\";
            files.edit(folder + u"config.json", largePreset(preset));
            for (int n = 0; n < kIcons; ++n) {
                const std::u16string number = decimal(n);
                files.edit(folder + u"i" + number + u".png", std::string(600, 'i'));
            }
        }
        menu.setSize({180, 640});
    }
};

const std::u16string kPathA = kProgram + u"\\preset\\a\\config.json";

// Reading the file's bytes as text and parsing them into a document.
void parsePreset(benchmark::State& state) {
    Bar bar;
    const std::string bytes = *bar.files.readBytes(kPathA);
    for (auto _ : state) {
        json::JsonDocument document;
        benchmark::DoNotOptimize(presets::parsePresetText(document, presets::presetTextOf(bytes)));
    }
    state.counters["KB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(parsePreset)->Unit(benchmark::kMicrosecond);

// Building the menu from a parsed document: 20 groups, 600 items, each icon file read once per list.
void buildMenu(benchmark::State& state) {
    Bar bar;
    json::JsonDocument document;
    (void)presets::parsePresetText(document, presets::presetTextOf(*bar.files.readBytes(kPathA)));
    const std::u16string folder = kProgram + u"\\preset\\a\\";
    for (auto _ : state) presets::buildMenu(document, {bar.menu, bar.images, bar.files}, folder, 96);
    int items = 0;
    for (int g = 0; g < bar.menu.groupCount(); ++g) items += static_cast<int>(bar.menu.findGroup(g)->items.size());
    state.counters["items"] = items;
    state.counters["images"] = bar.images.added;
}
BENCHMARK(buildMenu)->Unit(benchmark::kMicrosecond);

// One preset switch as the tracker asks for it: read, parse, commit, build and opacity.
void switchPreset(benchmark::State& state) {
    Bar bar;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (!bar.controller.loadPreset(flip ? u"a" : u"b", u"", u"")) state.SkipWithError("load failed");
    }
}
BENCHMARK(switchPreset)->Unit(benchmark::kMicrosecond);

// The deferred save after a resize: the file form, the read-back check and the write.
void saveAfterResize(benchmark::State& state) {
    Bar bar;
    if (!bar.controller.loadPreset(u"a", u"", u"")) state.SkipWithError("load failed");
    int width = 100;
    for (auto _ : state) {
        bar.controller.storeBarGeometry({++width, 640}, std::nullopt);
        bar.controller.flushPendingSave();
    }
    state.counters["writes"] = bar.files.writeCount;
}
BENCHMARK(saveAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
