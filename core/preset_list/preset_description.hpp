#pragma once
// A preset's description as the list shows it, from the bytes of its desc.txt.
#include <string>
#include <string_view>

namespace tolvane::preset_list {

// The file's name inside the preset's folder.
inline constexpr std::u16string_view kDescriptionFile = u"desc.txt";

// The UTF-8 text of the file (a byte-order mark skipped) on one line: a list row shows one
// line, so line breaks and tabs become single spaces and blanks at either end go.
[[nodiscard]] std::u16string descriptionText(std::string_view fileBytes);

}  // namespace tolvane::preset_list
