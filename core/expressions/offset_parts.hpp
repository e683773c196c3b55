#pragma once
// What an offset text is made of as the bar reads it: the parts it treats otherwise
// than arithmetic would suggest. The bar replaces the variable names of the axis
// wherever they stand, calls the four functions, and drops every other letter or
// sign without a word; tools show these parts to the author. Texts are ANSI (code
// page 936) bytes, as the evaluator reads them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/offset_expression.hpp"

namespace tolvane::expressions {

enum class OffsetPartKind {
    OtherAxisName,     // a variable of the other axis: its letters are dropped
    UnknownName,       // letters that are no variable; dropped, but variable names inside are replaced
    WrongCase,         // a variable or function of the axis in other letters' case: the bar knows lower case only
    UnknownFunction,   // letters and "(" that call no function; the letters are dropped
    Exponent,          // an "e" between digits: dropped, so 1e3 reads as 13
    UnknownCharacter,  // a character outside the language: dropped
    UnmatchedOpen,     // a "(" never closed: dropped
    UnmatchedClose,    // a ")" that closes nothing: dropped
    CutArgument,       // a function's argument holding "(": it still ends at the first ")"
    Backslash,         // ends the expression: what follows is ignored
};

struct OffsetPart {
    OffsetPartKind kind = OffsetPartKind::UnknownName;
    std::size_t position = 0;  // byte index of the part in the text
    std::string text;          // the part as written: "mww", "abs(", "1e3", "%", "sin((1+2)", "\\..."
    std::string known;         // WrongCase: the name as the bar knows it ("mw", "sin(")
};

// The parts of an offset text for the axis that the bar drops, cuts or reads in an
// unexpected way, in text order; empty for a text of numbers, operators, blanks,
// balanced parentheses, the axis's variables and function calls.
std::vector<OffsetPart> unexpectedOffsetParts(std::string_view expression, OffsetAxis axis);

}  // namespace tolvane::expressions
