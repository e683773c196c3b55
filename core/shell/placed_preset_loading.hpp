#pragma once
// Loading a preset and then standing the bar where that preset wants it: the stored
// size, and the stored position when the preset does not follow its window.
#include "core/follow/placement/bar_placement.hpp"
#include "core/presets/preset_loading.hpp"

namespace tolvane::shell {

class PlacedPresetLoading final : public presets::PresetLoading {
public:
    PlacedPresetLoading(presets::PresetLoading& loading, follow::BarPlacement& placement)
        : loading_(loading), placement_(placement) {}

    bool loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                    std::u16string_view configName) override {
        if (!loading_.loadPreset(presetName, ownerApp, configName)) return false;
        placement_.applyWindowGeometry();
        return true;
    }

private:
    presets::PresetLoading& loading_;
    follow::BarPlacement& placement_;
};

}  // namespace tolvane::shell
