#include "core/shell/shown_preset_views.hpp"

#include <utility>

#include "core/actions/document_actions.hpp"

namespace tolvane::shell {

ShownPresetViews::ShownPresetViews(presets::ShownPresetController& controller, const presets::ShownPreset& shown,
                                   std::u16string programDirectory)
    : controller_(controller), shown_(shown), programDirectory_(std::move(programDirectory)) {}

bool ShownPresetViews::has(std::u16string_view path) const { return document().hasKeyW(path); }

bool ShownPresetViews::getBool(std::u16string_view path) const { return document().getBoolW(path); }

std::int32_t ShownPresetViews::getInt(std::u16string_view path) const { return document().getIntW(path); }

std::u16string ShownPresetViews::getText(std::u16string_view path) const { return document().getTextW(path); }

std::vector<std::u16string> ShownPresetViews::memberNames(std::u16string_view path) const {
    std::vector<std::u16string> names;
    (void)document().memberNamesW(path, names);
    return names;
}

std::u16string ShownPresetViews::memberText(std::u16string_view path, std::u16string_view name) const {
    // By member name, never through a path: dots, brackets and backslashes in it are just characters.
    return document().getObjectW(path, name).getTextW();
}

void ShownPresetViews::storeBarGeometry(const platform::Rect& bar, bool withPosition) {
    controller_.storeBarGeometry(bar, withPosition);
}

std::u16string ShownPresetViews::clickAction(const actions::ClickPlace& place, actions::ClickButton button) const {
    return actions::clickActionIn(document(), place, button);
}

std::u16string ShownPresetViews::ownSound(const actions::ClickPlace& place) const {
    return actions::ownSoundIn(document(), place);
}

std::u16string ShownPresetViews::presetSound(bool item) const { return actions::presetSoundIn(document(), item); }

std::optional<std::int64_t> ShownPresetViews::delay() const { return actions::delayIn(document()); }

std::u16string ShownPresetViews::presetFolder() const {
    return programDirectory_ + u"\\preset\\" + shown_.activePreset + u"\\";
}

}  // namespace tolvane::shell
