// Feeds arbitrary text to the offset expression evaluator and to title patterns.
// The first byte chooses the engine and the options; for patterns, the rest is the
// pattern, a zero byte, then the subject (UTF-8). Besides the sanitizers, the target
// checks the results' shape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/patterns/title_pattern.hpp"
#include "core/text/encoding.hpp"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void fuzzExpression(std::string_view text, bool radians) {
    std::string result = tolvane::expressions::evaluateExpression(text, radians);
    for (char c : result) check((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '\\');
    // A result is already in its final form: evaluating it again changes nothing.
    if (!result.empty()) check(tolvane::expressions::evaluateExpression(result, radians) == result);
    tolvane::expressions::offsetCoordinate(result);
    tolvane::expressions::evaluateFlat(text);
}

void fuzzPattern(std::string_view data, std::uint8_t flags) {
    std::size_t split = data.find('\0');
    std::string_view patternBytes = data.substr(0, split);
    std::string_view subjectBytes = split == std::string_view::npos ? std::string_view() : data.substr(split + 1);
    std::u16string pattern = tolvane::text::utf8ToUtf16(patternBytes);
    std::u16string subject = tolvane::text::utf8ToUtf16(subjectBytes);

    tolvane::patterns::PatternOptions options;
    options.caseSensitive = flags & 2;
    options.multiline = flags & 4;
    options.global = flags & 8;
    options.quotePlaceholder = flags & 16;
    options.stepLimit = 200000;
    tolvane::patterns::TitlePattern titlePattern;
    bool executed = titlePattern.execute(pattern, subject, options);
    std::int32_t count = titlePattern.matchCount();
    check(executed || count == 0);
    check(options.global || count <= 1);
    std::int32_t previousEnd = -1;
    for (std::int32_t n = 1; n <= count; ++n) {
        std::int32_t position = -1;
        std::u16string text = titlePattern.matchText(n, &position);
        check(position >= 0);
        check(subject.find(text) != std::u16string::npos);
        check(position >= previousEnd);
        previousEnd = position;
        for (std::int32_t g = 1; g <= titlePattern.subMatchCount(); ++g) titlePattern.subMatchText(n, g, &position);
    }
    titlePattern.replaceMatches(u"[$&$1$`$'$$]");
    titlePattern.patternText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        fuzzPattern(rest, data[0]);
    } else {
        fuzzExpression(rest, data[0] & 2);
    }
    return 0;
}
