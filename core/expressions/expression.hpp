#pragma once
// The offset expression evaluator: arithmetic on a text by rewriting it, every
// evaluated piece replaced by the decimal text of its value until one number is
// left. Texts are ANSI (code page 936) bytes; positions count bytes. Failure is an
// empty result; nothing throws. Every call takes time linear in the text's length
// (up to the few hundred characters a written value can have).
#include <span>
#include <string>
#include <string_view>

namespace tolvane::expressions {

// The functions the evaluator calls, each written with its "(", in the order they are
// replaced: sin( cos( ctg( tg(. Names are matched case-sensitively.
std::span<const std::string_view> functionCallNames();

// Functions, then grouping and arithmetic; angles are degrees unless radians.
std::string evaluateExpression(std::string_view text, bool radians);

// Replaces every sin( cos( ctg( tg( call by its value, then evaluates the rest with
// evaluateParentheses. A call with no ")" after it fails the evaluation.
std::string applyFunctions(std::string_view text, bool radians);

// Evaluates each parenthesised group with evaluateFlat, innermost first, deleting
// unknown characters and unmatched parentheses, then evaluates the whole text.
std::string evaluateParentheses(std::string_view text);

// Evaluates a text without parentheses: powers, then products and quotients, then
// sums and differences, each grouping from the left.
std::string evaluateFlat(std::string_view text);

}  // namespace tolvane::expressions
