#include "core/patterns/regex/regex.hpp"

#include "core/patterns/regex/syntax_tree.hpp"

namespace tolvane::patterns::regex {

std::optional<Program> compilePattern(std::u16string_view pattern, bool ignoreCase, bool multiline) {
    std::optional<SyntaxTree> tree = parsePattern(pattern);
    if (!tree) return std::nullopt;
    return compileProgram(*tree, ignoreCase, multiline);
}

}  // namespace tolvane::patterns::regex
