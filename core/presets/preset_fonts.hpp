#pragma once
// Fonts and text colours of the menu as a preset document stores them: an object
// under `menusFont` (group headers) or `itemsFont` (items) with the keys font, size
// (points), bold, italic, strickOut, underLine and color (0x00BBGGRR).
#include <string_view>

#include "core/json/json_document.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/platform/dialogs.hpp"

namespace tolvane::presets {

inline constexpr std::u16string_view kMenusFont = u"menusFont";
inline constexpr std::u16string_view kItemsFont = u"itemsFont";

// The font and colour under the key; missing members read as empty, 0 and false.
[[nodiscard]] platform::FontChoice fontChoiceOf(const json::JsonDocument& document, std::u16string_view key);

// Writes all seven members under the key, creating what is missing.
void storeFontChoice(json::JsonDocument& document, std::u16string_view key, const platform::FontChoice& choice);

// Gives the menu the font and colour: exactly `menusFont` sets the headers' (and so
// their height), any other key the items'.
void applyFontChoice(menu::RollupMenu& menu, std::u16string_view key, const platform::FontChoice& choice);

}  // namespace tolvane::presets
