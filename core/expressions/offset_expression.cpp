#include "core/expressions/offset_expression.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/expressions/number_text.hpp"

namespace tolvane::expressions {
namespace {

// "mw" before "w", so that the bar's width never splits the target's width name.
constexpr std::string_view kXNames[] = {"x", "mw", "w"};
constexpr std::string_view kYNames[] = {"y", "mh", "h"};

std::string integerText(std::int32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string replaceAll(std::string_view text, std::string_view name, std::string_view value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, from)) {
        out.append(text, from, at - from);
        out.append(value);
        from = at + name.size();
    }
    out.append(text, from, std::string_view::npos);
    return out;
}

}  // namespace

std::span<const std::string_view> offsetVariableNames(OffsetAxis axis) {
    return axis == OffsetAxis::X ? std::span<const std::string_view>(kXNames)
                                 : std::span<const std::string_view>(kYNames);
}

std::string substituteOffsetVariables(std::string_view expression, OffsetAxis axis, std::int32_t position,
                                      std::int32_t size, std::int32_t barSize) {
    std::span<const std::string_view> names = offsetVariableNames(axis);
    std::string text = replaceAll(expression, names[0], integerText(position));
    text = replaceAll(text, names[1], integerText(size));
    return replaceAll(text, names[2], integerText(barSize));
}

std::int32_t offsetCoordinate(std::string_view result) {
    NumberRead number = readLeadingNumber(result);
    if (!number.found) return 0;
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // Clamp before narrowing: converting an out-of-range value to float is undefined.
    double clamped = std::fmax(kLowest, std::fmin(kHighest, number.value));
    double single = std::trunc(static_cast<double>(static_cast<float>(clamped)));
    if (single >= kHighest) return std::numeric_limits<std::int32_t>::max();
    if (single <= kLowest) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(single);
}

}  // namespace tolvane::expressions
