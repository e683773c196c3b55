#pragma once
// The readings of ShownActions taken from a preset document, by position: the group
// and item objects are found by member index, so their names never go into a path.
#include <cstdint>
#include <optional>
#include <string>

#include "core/actions/shown_actions.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::actions {

// items.GROUP[.items.ITEM].click or .rclick at the place.
[[nodiscard]] std::u16string clickActionIn(const json::JsonDocument& document, const ClickPlace& place,
                                           ClickButton button);
// items.GROUP[.items.ITEM].sound at the place.
[[nodiscard]] std::u16string ownSoundIn(const json::JsonDocument& document, const ClickPlace& place);
// sound.onItemClick or sound.onMenuClick.
[[nodiscard]] std::u16string presetSoundIn(const json::JsonDocument& document, bool item);
// `delay` when the document has it, read as an integer.
[[nodiscard]] std::optional<std::int64_t> delayIn(const json::JsonDocument& document);

}  // namespace tolvane::actions
