#pragma once
// The compiled form of a pattern: instructions for the backtracking matcher.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/patterns/regex/character_rules.hpp"
#include "core/patterns/regex/syntax_tree.hpp"

namespace tolvane::patterns::regex {

enum class Opcode : std::uint8_t {
    Char,             // a: the character
    CharFolded,       // a: the folded character; compares the folded subject character
    AnyChar,          // anything but a line terminator
    Set,              // a: set index
    Split,            // try a, then b
    Jump,             // a
    Save,             // a: capture slot (2 per group, group 0 is the whole match)
    LineStart,        //
    LineEnd,          //
    WordBoundary,     //
    NotWordBoundary,  //
    BackReference,    // a: group number
    LookStart,        // a: instruction after the matching LookEnd; negative
    LookEnd,          // negative
    MarkPosition,     // a: register set to the position
    RequireProgress,  // a: register; fails when the position has not moved since MarkPosition
    ClearGroups,      // groups [a, b) become unset
    Match,
};

struct Instruction {
    Opcode op = Opcode::Match;
    bool negative = false;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

struct Program {
    std::vector<Instruction> code;
    std::vector<CharSet> sets;
    std::int32_t groupCount = 0;
    std::int32_t registerCount = 0;
    bool ignoreCase = false;
    bool multiline = false;
};

// Compiled programs stop at this many instructions; a larger pattern is rejected.
inline constexpr std::size_t kMaxProgramSize = 100000;

// Compiles a parsed pattern; nothing when the program would be too large.
std::optional<Program> compileProgram(const SyntaxTree& tree, bool ignoreCase, bool multiline);

}  // namespace tolvane::patterns::regex
