#pragma once
// How the bar's placement turns an offsetX or offsetY text into a coordinate.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::expressions {

enum class OffsetAxis { X, Y };

// The variable names of an axis in the order they are replaced: x, mw, w or y, mh, h.
std::span<const std::string_view> offsetVariableNames(OffsetAxis axis);

// Replaces every "x" by position, then "mw" by size, then "w" by barSize (for Y:
// "y", "mh", "h"), as plain case-sensitive replacements with decimal integers.
std::string substituteOffsetVariables(std::string_view expression, OffsetAxis axis, std::int32_t position,
                                      std::int32_t size, std::int32_t barSize);

// The coordinate an evaluated offset gives: its leading number as a single-precision
// value truncated toward zero; 0 when it does not begin with a number, clamped to
// the 32-bit range.
std::int32_t offsetCoordinate(std::string_view result);

}  // namespace tolvane::expressions
