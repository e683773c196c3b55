#include <cmath>
#include <optional>

#include "core/expressions/expression.hpp"
#include "core/expressions/number_text.hpp"
#include "core/expressions/rewrite_cursor.hpp"

namespace tolvane::expressions {
namespace {

// Below this magnitude a divisor fails the evaluation and a dividend counts as 0.
constexpr double kDivisionEpsilon = 0.0000001;

enum class Operation { Power, Product };

// One pass of powers or of products and quotients. The left operand of an operator is
// the text after the last operator of a lower pass ("-" only from the second
// character on), the right operand the number after it; the value replaces both and
// is scanned again, so operators group from the left.
std::optional<std::string> operatorPass(std::string_view text, Operation operation) {
    RewriteCursor cursor(text);
    std::size_t leftStart = 0;
    while (!cursor.atEnd()) {
        unsigned char c = cursor.current();
        bool listed = c == '+' || (c == '-' && cursor.position() >= 1) ||
                      (operation == Operation::Power && (c == '*' || c == '/'));
        bool applies = operation == Operation::Power ? c == '^' : (c == '*' || c == '/');
        if (listed) {
            cursor.keep();
            leftStart = cursor.position();
            continue;
        }
        if (!applies) {
            cursor.keep();
            continue;
        }
        std::string& scanned = cursor.scanned();
        double left = readLeadingNumber(std::string_view(scanned).substr(leftStart)).value;
        cursor.drop();
        NumberRead right = cursor.numberAhead();
        cursor.drop(right.length);
        double value = 0;
        if (c == '^') {
            value = std::pow(left, right.value);
        } else if (c == '*') {
            value = left * right.value;
        } else {
            if (std::fabs(right.value) <= kDivisionEpsilon) return std::nullopt;
            value = std::fabs(left) <= kDivisionEpsilon ? 0.0 : left / right.value;
        }
        std::optional<std::string> written = writeExpressionNumber(value);
        if (!written) return std::nullopt;
        scanned.resize(leftStart);
        cursor.unread(*written);
    }
    return cursor.text();
}

// Sums and differences: the left operand is everything before the operator; the
// value replaces it from the first character and the scan starts again there.
std::optional<std::string> sumPass(std::string_view text) {
    RewriteCursor cursor(text);
    while (!cursor.atEnd()) {
        unsigned char c = cursor.current();
        if (c != '+' && !(c == '-' && cursor.position() >= 1)) {
            cursor.keep();
            continue;
        }
        double left = readLeadingNumber(cursor.scanned()).value;
        cursor.drop();
        NumberRead right = cursor.numberAhead();
        cursor.drop(right.length);
        std::optional<std::string> written = writeExpressionNumber(c == '+' ? left + right.value : left - right.value);
        if (!written) return std::nullopt;
        cursor.scanned().clear();
        cursor.unread(*written);
    }
    return cursor.text();
}

}  // namespace

std::string evaluateFlat(std::string_view text) {
    std::string current(text);
    if (current.find('^') != std::string::npos) {
        std::optional<std::string> next = operatorPass(current, Operation::Power);
        if (!next) return {};
        current = std::move(*next);
    }
    if (current.find_first_of("*/") != std::string::npos) {
        std::optional<std::string> next = operatorPass(current, Operation::Product);
        if (!next) return {};
        current = std::move(*next);
    }
    std::optional<std::string> result = sumPass(current);
    return result ? std::move(*result) : std::string();
}

}  // namespace tolvane::expressions
