#include "tools/preset/follow_commands.hpp"

#include <charconv>
#include <cstdint>
#include <ostream>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/patterns/title_pattern.hpp"
#include "core/text/encoding.hpp"
#include "tools/preset/offset_check.hpp"

namespace tolvane::preset {
namespace {

constexpr int kSuccess = 0;
constexpr int kEmpty = 1;
constexpr int kUsage = 2;

// Expressions are evaluated on the code page 936 text the bar works on.
std::string toAnsi(const std::string& utf8) { return text::utf16ToCp936(text::utf8ToUtf16(utf8)); }
std::string fromAnsi(const std::string& ansi) { return text::utf16ToUtf8(text::cp936ToUtf16(ansi)); }

std::string integerText(std::int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool readInteger(const std::string& text, std::int32_t& value) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto result = std::from_chars(begin, end, value);
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

int usage(std::ostream& err, const char* line) {
    err << "usage: tolvane-preset " << line << '\n';
    return kUsage;
}

}  // namespace

int runEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return usage(err, "eval EXPR");
    std::string result = expressions::evaluateExpression(toAnsi(args[0]), false);
    out << result << '\n';
    return result.empty() ? kEmpty : kSuccess;
}

int runOffset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* kLine = "offset x|y EXPR POS SIZE BARSIZE";
    if (args.size() != 5 || (args[0] != "x" && args[0] != "y")) return usage(err, kLine);
    std::int32_t numbers[3] = {};
    const char* names[3] = {"POS", "SIZE", "BARSIZE"};
    for (int k = 0; k < 3; ++k) {
        if (!readInteger(args[2 + k], numbers[k])) {
            err << "tolvane-preset offset: " << names[k] << " is not a whole number: " << args[2 + k] << '\n';
            return usage(err, kLine);
        }
    }
    expressions::OffsetAxis axis = args[0] == "x" ? expressions::OffsetAxis::X : expressions::OffsetAxis::Y;
    std::string substituted =
        expressions::substituteOffsetVariables(toAnsi(args[1]), axis, numbers[0], numbers[1], numbers[2]);
    std::string result = expressions::evaluateExpression(substituted, false);
    out << fromAnsi(substituted) << '\n'
        << result << '\n'
        << integerText(expressions::offsetCoordinate(result)) << '\n';
    // The parts the bar drops or reads otherwise make a result that is not what the text says.
    const SampleGeometry geometry{numbers[0], numbers[0], numbers[1], numbers[1], numbers[2], numbers[2]};
    const std::vector<std::string> warnings = offsetMessages(text::utf8ToUtf16(args[1]), axis, geometry, true);
    for (const std::string& warning : warnings) err << "tolvane-preset offset: " << warning << '\n';
    return result.empty() || !warnings.empty() ? kEmpty : kSuccess;
}

int runMatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return usage(err, "match PATTERN TITLE");
    patterns::TitlePattern pattern;
    bool executed = pattern.execute(text::utf8ToUtf16(args[0]), text::utf8ToUtf16(args[1]));
    std::int32_t count = pattern.matchCount();
    // The answer in words first; the lines after it are for scripts.
    if (!executed) {
        out << "does not match: the pattern does not compile\n";
    } else {
        out << (count > 0 ? "matches" : "does not match") << '\n';
    }
    out << (executed ? "true" : "false") << '\n' << integerText(count) << '\n';
    for (std::int32_t n = 1; n <= count; ++n) out << text::utf16ToUtf8(pattern.matchText(n)) << '\n';
    return executed && count > 0 ? kSuccess : kEmpty;
}

}  // namespace tolvane::preset
