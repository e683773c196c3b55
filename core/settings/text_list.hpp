#pragma once
// Lists of texts as config.ini stores them: entries joined by a separator.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::settings {

using TextList = std::vector<std::u16string>;

// Splits at every separator: the text before each separator is one entry, also
// when empty; the rest after the last separator is an entry only when not empty.
// The empty text gives the empty list.
TextList splitList(std::u16string_view text, std::u16string_view separator);

// The entries joined with the separator ("," when the separator is empty).
std::u16string joinList(const TextList& list, std::u16string_view separator = u",");

// 1-based index of the first entry equal to text (exact comparison), or -1.
int findInList(const TextList& list, std::u16string_view text);

}  // namespace tolvane::settings
