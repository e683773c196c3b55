#pragma once
// The process-wide state of the bar program, created before the bar window and
// split by owner: start-up, the tracking tick, the menu and the bar's mode.
#include "core/follow/tracking_state.hpp"
#include "core/presets/shown_preset.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::shell {

// What start-up owns: the command line and the lists read from config.ini.
struct StartupState {
    settings::TextList commandArgs;  // without the program path; never empty (the first may be "")
    settings::GlobalLists lists;
    bool settingsLoaded = false;  // the lists are read; the tracking tick may run
};

struct AppState {
    StartupState startup;
    follow::TrackingState tracking;
    presets::ShownPreset shown;
    bool miniMode = false;  // the bar shows only its cover picture
};

// The state at program entry for the given command-line arguments.
AppState makeInitialState(settings::TextList commandArgs);

}  // namespace tolvane::shell
