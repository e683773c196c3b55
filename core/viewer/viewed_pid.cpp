#include "core/viewer/viewed_pid.hpp"

#include <cstdint>

#include "core/text/number_format.hpp"

namespace tolvane::viewer {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }

}  // namespace

platform::ProcessId parseProcessId(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    constexpr std::uint64_t kLargest = UINT32_MAX;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        if (value > kLargest) return platform::ProcessId::None;  // no process has such an id
    }
    if (negative) return platform::ProcessId::None;
    return platform::ProcessId{static_cast<std::uint32_t>(value)};
}

platform::ProcessId viewedPidFromArguments(const std::vector<std::u16string>& arguments) {
    return arguments.empty() ? platform::ProcessId::None : parseProcessId(arguments.front());
}

std::u16string decimalText(long long value) {
    std::string digits = text::formatG13(static_cast<double>(value));
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace tolvane::viewer
