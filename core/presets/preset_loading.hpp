#pragma once
// Loading a preset document into the bar; the start-up sequence and the tracker call it.
#include <string_view>

namespace tolvane::presets {

class PresetLoading {
public:
    PresetLoading() = default;
    PresetLoading(const PresetLoading&) = delete;
    PresetLoading& operator=(const PresetLoading&) = delete;
    virtual ~PresetLoading() = default;

    // Loads preset\name\<configName or "config">.json for the owner application; true when
    // the document was read and the bar rebuilt from it.
    [[nodiscard]] virtual bool loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                                          std::u16string_view configName) = 0;
};

}  // namespace tolvane::presets
