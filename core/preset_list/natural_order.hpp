#pragma once
// The order Explorer lists names in: runs of digits compare by their value, letters
// without regard to case, so "p2" comes before "p10" and "Alpha" beside "alpha".
#include <string_view>

namespace tolvane::preset_list {

// Negative when a sorts before b, positive when after, 0 only for the same text. Blanks
// and ASCII punctuation come before numbers, numbers before every other character.
// Names that differ only in leading zeros or case still get a fixed order between them.
[[nodiscard]] int compareNaturally(std::u16string_view a, std::u16string_view b);

// compareNaturally(a, b) < 0, for sorting.
struct NaturalLess {
    [[nodiscard]] bool operator()(std::u16string_view a, std::u16string_view b) const {
        return compareNaturally(a, b) < 0;
    }
};

}  // namespace tolvane::preset_list
