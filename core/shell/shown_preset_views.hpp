#pragma once
// The shown preset as the tracker, the placement and the click handler read it: one
// adapter over the presets' controller, so none of them depends on how presets load.
#include "core/actions/shown_actions.hpp"
#include "core/follow/shown_document.hpp"
#include "core/presets/shown_preset.hpp"
#include "core/presets/shown_preset_controller.hpp"

namespace tolvane::shell {

class ShownPresetViews final : public follow::ShownDocument, public actions::ShownActions {
public:
    // programDirectory: the folder that holds preset\ (no trailing backslash).
    ShownPresetViews(presets::ShownPresetController& controller, const presets::ShownPreset& shown,
                     std::u16string programDirectory);

    // What the tracker and the placement read.
    std::u16string_view presetName() const override { return shown_.activePreset; }
    std::u16string_view configName() const override { return shown_.activeConfigName; }
    std::u16string_view ownerApp() const override { return controller_.ownerApp(); }
    std::uint64_t revision() const override { return controller_.revision(); }
    platform::SizeLimits sizeLimits() const override { return shown_.sizeLimits; }
    bool has(std::u16string_view path) const override;
    bool getBool(std::u16string_view path) const override;
    std::int32_t getInt(std::u16string_view path) const override;
    std::u16string getText(std::u16string_view path) const override;
    std::vector<std::u16string> memberNames(std::u16string_view path) const override;
    std::u16string memberText(std::u16string_view path, std::u16string_view name) const override;
    void storeBarGeometry(const platform::Rect& bar, bool withPosition) override;

    // What a click reads.
    std::u16string clickAction(const actions::ClickPlace& place, actions::ClickButton button) const override;
    std::u16string ownSound(const actions::ClickPlace& place) const override;
    std::u16string presetSound(bool item) const override;
    std::optional<std::int64_t> delay() const override;
    std::u16string presetFolder() const override;

private:
    const json::JsonDocument& document() const { return controller_.activeConfig(); }

    presets::ShownPresetController& controller_;
    const presets::ShownPreset& shown_;
    std::u16string programDirectory_;
};

}  // namespace tolvane::shell
