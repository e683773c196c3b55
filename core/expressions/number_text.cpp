#include "core/expressions/number_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/text/number_format.hpp"

namespace tolvane::expressions {

double decimalDigitsValue(bool negative, std::string_view integerDigits, std::string_view fractionDigits) {
    std::string digits;
    digits.reserve(integerDigits.size() + fractionDigits.size() + 2);
    digits.append(integerDigits.empty() ? std::string_view("0") : integerDigits);
    if (!fractionDigits.empty()) {
        digits.push_back('.');
        digits.append(fractionDigits);
    }
    double value = 0;
    auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ptr;
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: a non-zero integer part means too large, otherwise too small.
        bool large = integerDigits.find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

NumberRead readLeadingNumber(std::string_view text) {
    return readLeadingNumberWith(
        [text](std::size_t k) -> int { return k < text.size() ? static_cast<unsigned char>(text[k]) : -1; });
}

std::optional<std::string> writeExpressionNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    std::string text = text::formatG13(value);
    std::size_t e = text.find('e');
    if (e == std::string::npos) return text;

    // Mantissa d.ddd with exponent E: shift the decimal point E places.
    std::string sign;
    std::string_view mantissa(text.data(), e);
    if (!mantissa.empty() && mantissa.front() == '-') {
        sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    std::string out = sign;
    if (exponent >= 0) {
        std::size_t integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerLength) {
            out += digits;
            out.append(integerLength - digits.size(), '0');
        } else {
            out.append(digits, 0, integerLength);
            out.push_back('.');
            out.append(digits, integerLength, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace tolvane::expressions
