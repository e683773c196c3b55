#pragma once
// The tracking tick: every 50 ms it decides which window the bar follows, hides the
// bar for applications the settings exclude, shows the preset of the application in
// front (or "default"), switches between the documents of that preset by the titles
// of the application's dialogs, and has the bar placed beside the window. While the
// bar is dragged it only moves the bar with the pointer.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/follow/placement/bar_drag.hpp"
#include "core/follow/placement/bar_placement.hpp"
#include "core/follow/tracking/app_preset_map.hpp"
#include "core/follow/tracking/process_name_cache.hpp"
#include "core/follow/tracking/submenu_rules.hpp"
#include "core/follow/tracking_state.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"
#include "core/platform/file_system.hpp"
#include "core/platform/process_queries.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/presets/shown_preset.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::follow {

// Period of the tracking tick once the lists are read.
inline constexpr std::chrono::milliseconds kTrackingPeriod{50};

struct TrackerPorts {
    const platform::Desktop& desktop;
    const platform::ProcessQueries& processes;
    const platform::FileSystem& files;
    platform::BarWindowPort& bar;
    presets::PresetLoading& presets;
};

class ForegroundTracker {
public:
    // shown: the shown preset as the presets publish it; lists: the lists read from
    // config.ini (replaced on reload); tracking: the state the tick owns; programDirectory:
    // the folder of config.ini and preset\ (no trailing backslash).
    ForegroundTracker(TrackerPorts ports, const presets::ShownPreset& shown, const settings::GlobalLists& lists,
                      TrackingState& tracking, BarPlacement& placement, BarDrag& drag, std::u16string programDirectory);

    // One tick of the tracking timer. The bar's owner holds ticks while a click, a gesture
    // or a dialog of ours is under way; a switch that falls due meanwhile happens at the
    // first tick after.
    void trackForeground();

    // Another document is shown (by a tick's load or elsewhere: start-up, the preset list,
    // a hot reload); it names its own application, and its subMenu rules apply.
    void presetShown();

    // The user chose the shown preset by hand (the preset list): it stays while the window
    // the bar follows now stays in front, instead of the application map taking it back at
    // the next tick; the next window in front is matched as usual. The hold ends when that
    // window goes, also when its handle comes back for another window.
    void presetChosenByHand();

private:
    // A window as the same one: its handle, and the process (id and start time) it belongs to,
    // since the system hands a closed window's handle and a process's id out again.
    struct WindowIdentity {
        platform::WindowId window = platform::WindowId::None;
        platform::ProcessId process = platform::ProcessId::None;
        std::uint64_t started = 0;
        friend bool operator==(const WindowIdentity&, const WindowIdentity&) = default;
    };
    struct LoadRequest {
        std::u16string preset;
        std::u16string app;
        std::u16string config;
        std::optional<platform::FileStamp> stamp;  // the document's file when it was asked for
        friend bool operator==(const LoadRequest&, const LoadRequest&) = default;
    };

    void tick();
    // Loads the document for the application unless the same request failed before and
    // nothing it depends on changed since; true when it was loaded.
    bool load(std::u16string_view preset, std::u16string_view app, std::u16string_view config);
    void hideBar();
    [[nodiscard]] WindowIdentity identityOf(platform::WindowId window) const;
    [[nodiscard]] std::u16string documentPath(std::u16string_view preset, std::u16string_view config) const;

    const platform::Desktop& desktop_;
    const platform::ProcessQueries& processes_;
    const platform::FileSystem& files_;
    platform::BarWindowPort& bar_;
    presets::PresetLoading& presets_;
    const presets::ShownPreset& shown_;
    const settings::GlobalLists& lists_;
    TrackingState& tracking_;
    BarPlacement& placement_;
    BarDrag& drag_;
    std::u16string programDirectory_;

    platform::ProcessId self_;
    ProcessNameCache names_;
    AppPresetMap appPresets_;

    bool ticking_ = false;
    bool titleRulesRan_ = false;               // the rules ran for lastTitleWindow on the document shown now
    std::u16string frontApp_;                  // the application in front at the last tick
    std::optional<LoadRequest> failedLoad_;    // the last load that failed, not asked for again
    std::optional<WindowIdentity> chosenFor_;  // the window a preset chosen by hand holds for

    SubMenuRules rules_;
    std::u16string rulesPreset_;  // the preset whose main document the rules came from
};

}  // namespace tolvane::follow
