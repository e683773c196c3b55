#pragma once
// The fixed sequence that runs once the bar window exists: files next to the
// program, replacing a running copy, the "exit" word, showing the bar, the tray
// icon, the settings merge and lists with the tracking
// tick, and the default preset.
#include <functional>

#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"
#include "core/platform/file_system.hpp"
#include "core/platform/process_queries.hpp"
#include "core/platform/shell_services.hpp"
#include "core/platform/timers.hpp"
#include "core/platform/tray_icon_port.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/shell/app_state.hpp"

namespace tolvane::shell {

// The foreground-tracking tick, started here and stopped by the bar.
inline constexpr platform::TimerName kTrackingTimer{"tracking"};

struct StartupPorts {
    platform::FileSystem& files;
    platform::ProcessQueries& processes;
    platform::Desktop& desktop;
    platform::ShellServices& shell;
    platform::BarWindowPort& bar;
    platform::TrayIconPort& tray;
    platform::Timers& timers;
    presets::PresetLoading& presets;
    std::function<void()> trackingTick;  // runs on every tick of the tracking timer
};

enum class StartupOutcome {
    Run,   // go on into the message loop
    Exit,  // the first argument was "exit": end now with exit code 0
};

// Runs the sequence; the program directory is that of the settings.
[[nodiscard]] StartupOutcome runStartupSequence(AppState& state, settings::GlobalSettings& settings,
                                                const StartupPorts& ports);

}  // namespace tolvane::shell
