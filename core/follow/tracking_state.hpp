#pragma once
// What the tracking tick owns: the window the bar follows and what it last decided.
#include <string>

#include "core/platform/ids.hpp"

namespace tolvane::follow {

struct TrackingState {
    platform::WindowId targetWindow = platform::WindowId::None;     // written only by the tick
    platform::WindowId lastTitleWindow = platform::WindowId::None;  // the dialog whose title chose the document
    std::u16string presetApp;  // executable name of the application the shown preset was chosen for
};

}  // namespace tolvane::follow
