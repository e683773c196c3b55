#pragma once
// The process-wide state of the bar program, created before the bar window.
#include <cstdint>
#include <string>

#include "core/platform/ids.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::shell {

// Size limits of the bar in pixels; -1 means no limit.
struct SizeLimits {
    std::int32_t minWidth = -1;
    std::int32_t maxWidth = -1;
    std::int32_t mxnHeight = -1;  // minimum height
    std::int32_t maxHeight = -1;
};

struct AppState {
    settings::TextList commandArgs;  // without the program path; element 1 always exists
    std::u16string presetApp;
    settings::GlobalLists lists;
    bool settingsLoaded = false;
    std::u16string activePreset;
    std::u16string activeConfigName;
    platform::WindowId lastTitleWindow = platform::WindowId::None;
    platform::WindowId targetWindow = platform::WindowId::None;
    bool miniMode = false;
    SizeLimits sizeLimits;
};

// The state at program entry for the given command-line arguments.
AppState makeInitialState(settings::TextList commandArgs);

}  // namespace tolvane::shell
