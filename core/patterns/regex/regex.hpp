#pragma once
// The pattern engine's entry: compiling a pattern and searching texts with it.
#include <optional>
#include <string_view>

#include "core/patterns/regex/matcher.hpp"
#include "core/patterns/regex/program.hpp"

namespace tolvane::patterns::regex {

// Parses and compiles; nothing for a malformed or too large pattern.
std::optional<Program> compilePattern(std::u16string_view pattern, bool ignoreCase, bool multiline);

}  // namespace tolvane::patterns::regex
