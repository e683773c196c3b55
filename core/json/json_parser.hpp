#pragma once
// The lenient single-pass parser: trailing commas, missing commas after nested
// containers, unquoted and single-quoted names and strings, duplicate names.
#include <cstdint>
#include <string_view>

#include "core/json/json_value.hpp"
#include "core/json/text_place.hpp"

namespace tolvane::json {

// Result code of a parse.
enum class JsonParseError : std::int32_t {
    success = 0,
    noInput = -2,
    storeFailed = -3,
    badStructure = -4,
    unclosed = -5,
    badToken = -6,
};

// The code's name as shown to users ("badToken", ...).
std::string_view parseErrorName(JsonParseError code) noexcept;

// What the parser looked for where it stopped, so that a message can say what to write there.
enum class ParseExpectation : std::int32_t {
    Nothing = 0,       // success, or a failure that is no fault of the text (storage)
    Value,             // a value: a quoted text, a number, true, false, null, an object or an array
    MemberName,        // an object's next member name
    Colon,             // ":" after a member name
    CommaOrObjectEnd,  // "," or "}" after a member
    CommaOrArrayEnd,   // "," or "]" after an element
    ClosingQuote,      // the quote that ends a quoted text
    ObjectEnd,         // "}" before the text ends
    ArrayEnd,          // "]" before the text ends
    TextEnd,           // nothing after the document's last "}" or "]"
};

// The expectation as messages say it, for example "expected \",\" or \"}\" after a member";
// empty for Nothing.
std::string_view describeParseExpectation(ParseExpectation expectation) noexcept;

// Parser options; the bar uses none of them.
struct ParseOptions {
    bool decodeUnicode = false;  // decode backslash-u and four hexadecimal digits
    bool ignoreOutside = false;  // ignore non-blank units outside the top-level container
    // Read members of the usual form ("name": "text" or "name": token) with a few searches;
    // off, every member goes through the general scan. The result is the same either way.
    bool fastMembers = true;
};

// Code and the UTF-16 unit index where the parse stopped (0 on success), the line and
// column of the fault (placeInText of faultPosition) after a failure, 0 and 0 on
// success, and what the parser expected there.
struct ParseOutcome {
    JsonParseError code = JsonParseError::success;
    std::int32_t position = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    ParseExpectation expected = ParseExpectation::Nothing;
    // Where the fault stands, which line and column name: position, except where position
    // is 0 by the engine's rules for a fault elsewhere (nothing between two commas or after
    // "{", a name without its ":", text after the document's end), so a message points at
    // the fault and not at the text's first unit.
    std::int32_t faultPosition = 0;
};

// The outcome of a parse that could not begin for want of storage.
inline constexpr ParseOutcome kStoreFailedOutcome{JsonParseError::storeFailed, 0, 1, 1};

// Parses `text` (up to its first zero unit) into `root` in place: the root is
// emptied first and emptied again on failure. A view with no data at all
// (no units, not even a terminator) reports noInput.
ParseOutcome parseInto(JsonValue* root, std::u16string_view text, ParseOptions options) noexcept;

}  // namespace tolvane::json
