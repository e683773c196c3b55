#pragma once
// The checks of a click or rclick action text: verbs the bar does not know, arguments a
// verb does nothing with, keys it does not send as written, and placeholders it does
// not replace.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

// One message per fault; none for an empty text or a sound action.
std::vector<std::string> actionMessages(std::u16string_view action);

// Notes on an action that works as written but may not be what its author meant.
std::vector<std::string> actionNotes(std::u16string_view action);

}  // namespace tolvane::preset
