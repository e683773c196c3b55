#pragma once
// The fixed sequence that runs once the bar window exists: files next to the
// program, replacing a running copy, the "exit" word, the tray icon, the window's
// own procedure, the settings merge and lists, and the default preset.
#include "core/platform/bar_window_port.hpp"
#include "core/platform/file_system.hpp"
#include "core/platform/process_queries.hpp"
#include "core/platform/shell_services.hpp"
#include "core/platform/tray_icon_port.hpp"
#include "core/shell/app_state.hpp"
#include "core/shell/preset_loading.hpp"

namespace tolvane::shell {

struct StartupPorts {
    platform::FileSystem& files;
    platform::ProcessQueries& processes;
    platform::ShellServices& shell;
    platform::BarWindowPort& bar;
    platform::TrayIconPort& tray;
    PresetLoading& presets;
};

enum class StartupOutcome {
    Run,   // go on into the message loop
    Exit,  // the first argument was "exit": end now with exit code 0
};

// Runs the sequence; programDirectory is the directory of the running executable.
[[nodiscard]] StartupOutcome runStartupSequence(AppState& state, settings::GlobalSettings& settings,
                                                const StartupPorts& ports);

}  // namespace tolvane::shell
