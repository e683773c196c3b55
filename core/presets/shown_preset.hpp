#pragma once
// What the menu owns: which preset document the bar shows, and the size limits it set.
#include <string>

#include "core/platform/geometry.hpp"

namespace tolvane::presets {

struct ShownPreset {
    std::u16string activePreset;      // folder name under preset\ .
    std::u16string activeConfigName;  // document name without ".json"; "config" is the main document
    platform::SizeLimits sizeLimits;  // as the document gives them, in 96-DPI pixels
};

}  // namespace tolvane::presets
