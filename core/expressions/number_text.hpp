#pragma once
// Reading and writing the decimal number texts the expression evaluator rewrites with.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::expressions {

// A number read from the start of a text.
struct NumberRead {
    double value = 0;        // 0 when no number was found
    std::size_t length = 0;  // characters consumed, leading blanks included; 0 when none
    bool found = false;      // whether the text began with a number
};

// Reads the longest leading decimal number: blanks, an optional sign, digits with at
// most one decimal point; no exponent. Too large a number reads as infinity, too small as 0.
NumberRead readLeadingNumber(std::string_view text);

// As readLeadingNumber over any character source; at(k) gives the k-th character or -1 past the end.
template <class At>
NumberRead readLeadingNumberWith(At at);

// The number text written back into an expression: the "%.13g" text, except that a
// value that text would show with an exponent is written in positional form with the
// same digits (1e+20 as 100000000000000000000, 4.5e-11 as 0.000000000045), so the
// next pass reads it whole. Nothing for a value that is not finite.
std::optional<std::string> writeExpressionNumber(double value);

// Converts the parts of a decimal number already scanned; digits may be empty.
double decimalDigitsValue(bool negative, std::string_view integerDigits, std::string_view fractionDigits);

template <class At>
NumberRead readLeadingNumberWith(At at) {
    std::size_t k = 0;
    while (at(k) == ' ' || at(k) == '\t') ++k;
    bool negative = false;
    if (at(k) == '+' || at(k) == '-') {
        negative = at(k) == '-';
        ++k;
    }
    std::string integerDigits;
    std::string fractionDigits;
    while (at(k) >= '0' && at(k) <= '9') integerDigits.push_back(static_cast<char>(at(k++)));
    std::size_t end = k;
    if (at(k) == '.') {
        ++k;
        while (at(k) >= '0' && at(k) <= '9') fractionDigits.push_back(static_cast<char>(at(k++)));
        // A decimal point belongs to the number when digits stand on either side of it.
        if (!integerDigits.empty() || !fractionDigits.empty()) end = k;
    }
    if (integerDigits.empty() && fractionDigits.empty()) return {};
    return {decimalDigitsValue(negative, integerDigits, fractionDigits), end, true};
}

}  // namespace tolvane::expressions
