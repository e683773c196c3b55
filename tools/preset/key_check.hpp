#pragma once
// The checks of a "key" action's text: a text the bar refuses to send, with what to
// write instead, and a text that sends something else than it looks like ("ctrl+z"
// types letters; "F5" types two characters).
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

// One message per fault; none for a text that sends what it appears to.
std::vector<std::string> keyMessages(std::u16string_view keys);

// Notes on a text that sends what it says but perhaps not what a shortcut list meant: a
// lone capital letter, copied from a list that prints keys in capitals, types Shift and
// the letter.
std::vector<std::string> keyNotes(std::u16string_view keys);

}  // namespace tolvane::preset
