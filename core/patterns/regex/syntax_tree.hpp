#pragma once
// The parsed form of a pattern: nodes in one array, children by index.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/patterns/regex/character_rules.hpp"

namespace tolvane::patterns::regex {

// A Repeat node's max when the count has no upper limit.
constexpr std::int32_t kNoLimit = -1;

enum class NodeKind : std::uint8_t {
    Empty,
    Char,             // ch
    AnyChar,          // "." : anything but a line terminator
    Set,              // index into sets
    LineStart,        // "^"
    LineEnd,          // "$"
    WordBoundary,     // "\b"
    NotWordBoundary,  // "\B"
    BackReference,    // index: group number
    Group,            // index: group number, 0 when not capturing; one child
    Lookahead,        // negative; one child
    Alternation,      // children in order of preference
    Sequence,         // children in order
    Repeat,           // min, max (-1: no limit), greedy; groups [firstGroup, endGroup) inside; one child
};

struct Node {
    NodeKind kind = NodeKind::Empty;
    char16_t ch = 0;
    bool negative = false;
    bool greedy = true;
    std::int32_t index = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t firstGroup = 0;
    std::int32_t endGroup = 0;
    std::vector<std::int32_t> children;
};

struct SyntaxTree {
    std::vector<Node> nodes;
    std::vector<CharSet> sets;
    std::int32_t root = 0;
    std::int32_t groupCount = 0;  // capturing groups, numbered from 1
};

// Groups may nest this deep; a deeper pattern is rejected.
inline constexpr std::size_t kMaxGroupDepth = 1000;

// Parses a pattern of the ECMAScript 3 dialect with the usual lenient readings
// (a stray "]", "{" or "}" is a literal; an escape naming no group is an octal or
// literal character). Nothing on a syntax error. Works without recursion.
std::optional<SyntaxTree> parsePattern(std::u16string_view pattern);

}  // namespace tolvane::patterns::regex
