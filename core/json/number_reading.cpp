/*
 * Turns UTF-16 number tokens into a shape and into values without any locale. numberShape only
 * classifies, and the three readers each skip their own blank set, take a sign and read digits,
 * independently of one another. readDecimal gathers the significant digits itself and hands a
 * short ASCII form to std::from_chars, so rounding comes from the standard library while range
 * limits are settled before it.
 */
#include "core/json/number_reading.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace tolvane::json {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isCBlank(char16_t c) { return c == 0x20 || (c >= 0x09 && c <= 0x0D); }

}  // namespace

NumberShape numberShape(std::u16string_view s) noexcept {
    if (s.empty()) return NumberShape::NotANumber;
    bool point = false, exponent = false, innerSign = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char16_t c = s[k];
        if (c <= 0x20) continue;
        // Only index 0 gets the first-unit rules, so a blank there sends a following sign to the
        // inner-sign rule: " -5" comes out Real while "-5" is an Integer.
        if (k == 0) {
            if (c == u'.') {
                point = true;
            } else if (c != u'+' && c != u'-' && !isDigit(c)) {
                return NumberShape::NotANumber;
            }
            continue;
        }
        if (isDigit(c)) continue;
        if (c == u'.') {
            if (point) return NumberShape::NotANumber;
            point = true;
        } else if (c == u'e' || c == u'E') {
            if (exponent) return NumberShape::NotANumber;
            exponent = true;
        } else if (c == u'+' || c == u'-') {
            if (innerSign) return NumberShape::NotANumber;
            innerSign = true;
        } else {
            return NumberShape::NotANumber;
        }
    }
    // For example, "-12" is an Integer, "1e-5" is Real (the exponent's sign counts as the inner
    // sign), and "1.2.3" is no number.
    return point || exponent || innerSign ? NumberShape::Real : NumberShape::Integer;
}

double readDecimal(std::u16string_view text) noexcept {
    std::size_t k = 0;
    while (k < text.size() && isCBlank(text[k])) ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == u'+' || text[k] == u'-')) negative = text[k++] == u'-';
    // Significant digits without leading zeros, and the power of ten they are scaled by.
    constexpr std::size_t kKeptDigits = 800;  // enough for correct rounding of any double
    char mantissa[kKeptDigits + 32];
    std::size_t kept = 0;
    long long scale = 0;
    std::size_t digits = 0;
    for (; k < text.size() && isDigit(text[k]); ++k, ++digits) {
        // Leading zeros are dropped; each integer digit past the 800 kept ones raises the scale by
        // one power of ten instead.
        if (kept == 0 && text[k] == u'0') continue;
        if (kept < kKeptDigits) {
            mantissa[kept++] = static_cast<char>(text[k]);
        } else {
            ++scale;
        }
    }
    if (k < text.size() && text[k] == u'.') {
        for (++k; k < text.size() && isDigit(text[k]); ++k, ++digits) {
            // Zeros before the first significant fraction digit, and each kept fraction digit,
            // lower the scale; fraction digits past 800 are dropped.
            if (kept == 0 && text[k] == u'0') {
                --scale;
                continue;
            }
            if (kept < kKeptDigits) {
                mantissa[kept++] = static_cast<char>(text[k]);
                --scale;
            }
        }
    }
    // No digits, or only zeros, give a zero with its sign kept, so "-0.0" reads as -0.0.
    if (digits == 0 || kept == 0) return negative ? -0.0 : 0.0;
    long long exponent = 0;
    if (k < text.size() && (text[k] == u'e' || text[k] == u'E')) {
        std::size_t e = k + 1;
        bool expNegative = false;
        if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) expNegative = text[e++] == u'-';
        for (; e < text.size() && isDigit(text[e]); ++e) {
            // The exponent stops growing at a million, so a long run of exponent digits cannot
            // overflow it.
            if (exponent < 1000000) exponent = exponent * 10 + (text[e] - u'0');
        }
        if (expNegative) exponent = -exponent;
    }
    long long total = scale + exponent;
    double value = 0.0;
    // kept + total is the count of digits before the decimal point; beyond 400 either way the
    // value is surely infinite or zero.
    if (static_cast<long long>(kept) + total > 400) {
        value = HUGE_VAL;
    } else if (static_cast<long long>(kept) + total < -400) {
        value = 0.0;
    } else {
        // Worked: "  -0.0125e2" keeps "125" with scale -4 and exponent 2, so the buffer holds
        // "125e-2", which reads as 1.25 and is negated to -1.25.
        std::size_t used = kept;
        mantissa[used++] = 'e';
        auto tail = std::to_chars(mantissa + used, mantissa + sizeof mantissa, total);
        auto result = std::from_chars(mantissa, tail.ptr, value);
        // from_chars leaves value unchanged on an error, so an out-of-range result is set here
        // from the sign of the magnitude.
        if (result.ec == std::errc::result_out_of_range) {
            value = static_cast<long long>(kept) + total > 0 ? HUGE_VAL : 0.0;
        } else if (result.ec != std::errc()) {
            value = 0.0;
        }
    }
    return negative ? -value : value;
}

std::int64_t readInt64(std::u16string_view text) noexcept {
    std::size_t k = 0;
    while (k < text.size() && isCBlank(text[k])) ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == u'+' || text[k] == u'-')) negative = text[k++] == u'-';
    std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t value = 0;
    for (; k < text.size() && isDigit(text[k]); ++k) {
        std::uint64_t digit = text[k] - u'0';
        // The test is true exactly when value * 10 + digit would exceed limit; because the
        // negative limit is one larger, "-9223372036854775808" reads as the minimum.
        if (value > (limit - digit) / 10) {
            value = limit;  // saturates, as _wtoi64 does
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

std::int32_t readInt32(std::u16string_view text) noexcept {
    std::size_t k = 0;
    while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == u'+' || text[k] == u'-')) negative = text[k++] == u'-';
    std::uint32_t value = 0;
    // No overflow check: digits wrap modulo 2^32, so "4294967297" reads as 1, and only spaces and
    // tabs are skipped first.
    for (; k < text.size() && isDigit(text[k]); ++k) value = value * 10u + static_cast<std::uint32_t>(text[k] - u'0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

}  // namespace tolvane::json
