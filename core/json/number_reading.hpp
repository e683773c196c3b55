#pragma once
// Number texts: which tokens are numbers, and reading their values the way the
// C runtime's readers do, without its locale or its differences between builds.
#include <cstdint>
#include <string_view>

namespace tolvane::json {

// What a token is as a number: not one, an integer, or a real.
enum class NumberShape { NotANumber, Integer, Real };

// Blanks (up to U+0020) are skipped anywhere; a point, an exponent letter or a sign
// after the first unit makes a real, and a second one of any of them no number.
NumberShape numberShape(std::u16string_view s) noexcept;

// Reads a decimal number from the leading part of `text` as strtod does in the C locale (0 when none).
double readDecimal(std::u16string_view text) noexcept;
// Reads a signed decimal 64-bit integer like _wtoi64: leading blanks, a sign, digits; saturates.
std::int64_t readInt64(std::u16string_view text) noexcept;
// Reads a 32-bit integer like StrToIntW: optional blanks, a sign, digits; the low 32 bits of the value.
std::int32_t readInt32(std::u16string_view text) noexcept;

}  // namespace tolvane::json
