#pragma once
// What to tell an author about a document the parser refused: what it expected where it
// stopped, or, when a comment comes first, the comment, which JSON has no room for and
// which is then the cause wherever the parser happened to stop.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/json_parser.hpp"

namespace tolvane::preset {

struct ParseFailure {
    std::optional<json::TextPlace> comment;  // where a "//" or "/*" comment begins
    std::string detail;                      // "expected ..." or what the comment is
};

// The index of the first "//" or "/*" outside quoted texts that begins before the end of
// the line where the parse stopped; nothing when there is none.
std::optional<std::size_t> commentBefore(std::u16string_view text, std::size_t failurePosition);

// The explanation of a failed parse of text.
ParseFailure explainParseFailure(std::u16string_view text, const json::ParseOutcome& outcome);

}  // namespace tolvane::preset
