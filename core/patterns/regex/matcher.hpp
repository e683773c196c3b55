#pragma once
// Runs a compiled pattern over a text with bounded work: a backtracking machine
// whose choice points live on an explicit stack, so neither the text's length nor
// the pattern's nesting grows the call stack.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/patterns/regex/program.hpp"

namespace tolvane::patterns::regex {

enum class SearchResult { Found, NotFound, LimitReached };

// Work left for a search, in machine steps; shared by the searches of one execution.
struct StepBudget {
    std::uint64_t remaining;
};

// Finds the first match starting at or after from. On Found, slots holds 2 entries
// per group (group 0 the whole match): start and end, -1 for a group that took no part.
SearchResult search(const Program& program, std::u16string_view subject, std::size_t from, StepBudget& budget,
                    std::vector<std::int32_t>& slots);

}  // namespace tolvane::patterns::regex
