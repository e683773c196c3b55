#pragma once
// Where a unit stands in a text as an editor shows it, for messages about parse errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane::json {

// A line and a column, both counted from 1.
struct TextPlace {
    std::int32_t line = 1;
    std::int32_t column = 1;
};

// The place of the unit at `position` in `text`. CR LF, a lone CR and a lone LF each
// end a line (the LF of a CR LF shares the CR's place); columns count UTF-16 units, so
// a character outside the Basic Multilingual Plane takes two. A position at or past
// the end (where an unclosed container is reported) is placed just after the last unit.
TextPlace placeInText(std::u16string_view text, std::size_t position) noexcept;

}  // namespace tolvane::json
