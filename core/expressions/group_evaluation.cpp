#include <vector>

#include "core/expressions/expression.hpp"
#include "core/expressions/rewrite_cursor.hpp"

namespace tolvane::expressions {
namespace {

// The characters an expression keeps; every other one is deleted.
bool isExpressionCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '*' || c == '+' || c == '-' || c == '^' || c == '\\';
}

}  // namespace

std::string evaluateParentheses(std::string_view text) {
    RewriteCursor cursor(text);
    std::vector<std::size_t> openPositions;
    int lastExamined = -1;
    while (!cursor.atEnd()) {
        unsigned char c = cursor.current();
        if (c == '(') {
            openPositions.push_back(cursor.position());
            cursor.keep();
            continue;
        }
        if (c == ')') {
            cursor.drop();
            if (openPositions.empty()) continue;
            std::size_t open = openPositions.back();
            openPositions.pop_back();
            std::string& scanned = cursor.scanned();
            std::string value = evaluateFlat(std::string_view(scanned).substr(open + 1));
            if (value.empty()) return {};
            // The group becomes its value; scanning goes on after the value's first character.
            scanned.resize(open);
            scanned.push_back(value.front());
            cursor.unread(std::string_view(value).substr(1));
            continue;
        }
        if (lastExamined == '\\') {
            // A backslash ends the expression: what follows it becomes backslashes.
            cursor.drop();
            cursor.scanned().push_back('\\');
            continue;
        }
        lastExamined = c;
        if (isExpressionCharacter(c)) {
            cursor.keep();
        } else {
            cursor.drop();
        }
    }
    std::string remaining;
    const std::string& scanned = cursor.scanned();
    remaining.reserve(scanned.size());
    std::size_t nextOpen = 0;
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        if (nextOpen < openPositions.size() && openPositions[nextOpen] == i) {
            ++nextOpen;  // an unmatched "(" is deleted
            continue;
        }
        remaining.push_back(scanned[i]);
    }
    return evaluateFlat(remaining);
}

}  // namespace tolvane::expressions
