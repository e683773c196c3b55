#include "core/shell/shown_preset_actions.hpp"

#include <utility>

#include "core/actions/document_actions.hpp"
#include "core/presets/preset_names.hpp"

namespace tolvane::shell {

ShownPresetActions::ShownPresetActions(const presets::ShownPresetController& controller,
                                       const presets::ShownPreset& shown, std::u16string programDirectory)
    : controller_(controller), shown_(shown), programDirectory_(std::move(programDirectory)) {}

std::u16string ShownPresetActions::clickAction(const actions::ClickPlace& place, actions::ClickButton button) const {
    return actions::clickActionIn(document(), place, button);
}

std::u16string ShownPresetActions::ownSound(const actions::ClickPlace& place) const {
    return actions::ownSoundIn(document(), place);
}

std::u16string ShownPresetActions::presetSound(bool item) const { return actions::presetSoundIn(document(), item); }

std::optional<std::int64_t> ShownPresetActions::delay() const { return actions::delayIn(document()); }

std::u16string ShownPresetActions::presetFolder() const {
    return presets::presetFolderPath(programDirectory_, shown_.activePreset);
}

}  // namespace tolvane::shell
