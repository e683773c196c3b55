#pragma once
// What a click reads from the shown preset document: one adapter over the presets'
// controller, so the actions do not depend on how presets load.
#include "core/actions/shown_actions.hpp"
#include "core/presets/shown_preset.hpp"
#include "core/presets/shown_preset_controller.hpp"

namespace tolvane::shell {

class ShownPresetActions final : public actions::ShownActions {
public:
    // programDirectory: the folder that holds preset\ (no trailing backslash).
    ShownPresetActions(const presets::ShownPresetController& controller, const presets::ShownPreset& shown,
                       std::u16string programDirectory);

    std::u16string clickAction(const actions::ClickPlace& place, actions::ClickButton button) const override;
    std::u16string ownSound(const actions::ClickPlace& place) const override;
    std::u16string presetSound(bool item) const override;
    std::optional<std::int64_t> delay() const override;
    std::u16string presetFolder() const override;

private:
    const json::JsonDocument& document() const { return controller_.activeConfig(); }

    const presets::ShownPresetController& controller_;
    const presets::ShownPreset& shown_;
    std::u16string programDirectory_;
};

}  // namespace tolvane::shell
