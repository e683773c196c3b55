#include "core/actions/run_command.hpp"

namespace tolvane::actions {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string digitsOf(std::uint32_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::u16string replacePid(std::u16string_view command, std::uint32_t pid) {
    const std::u16string id = digitsOf(pid);
    std::u16string out;
    std::size_t from = 0;
    for (std::size_t at = command.find(kPidPlaceholder); at != std::u16string_view::npos;
         at = command.find(kPidPlaceholder, from)) {
        out.append(command.substr(from, at - from));
        out += id;
        from = at + kPidPlaceholder.size();
    }
    out.append(command.substr(from));
    return out;
}

// The directory with one backslash after it, whether or not it already ends in one.
std::u16string directoryPrefix(std::u16string_view programDirectory) {
    std::u16string prefix(programDirectory);
    if (prefix.empty() || (prefix.back() != u'\\' && prefix.back() != u'/')) prefix += u'\\';
    return prefix;
}

}  // namespace

std::u16string expandRunCommand(std::u16string_view command, std::uint32_t pid, std::u16string_view programDirectory) {
    const std::u16string withPid = replacePid(command, pid);
    const std::u16string prefix = directoryPrefix(programDirectory);
    const bool prefixNeedsQuotes = prefix.find_first_of(u" \t") != std::u16string::npos;

    std::u16string out;
    bool inQuotes = false;
    std::size_t i = 0;
    while (i < withPid.size()) {
        const char16_t c = withPid[i];
        const bool startsPath = c == u'.' && i + 1 < withPid.size() && withPid[i + 1] == u'/' &&
                                (i == 0 || isBlank(withPid[i - 1]) || withPid[i - 1] == u'"');
        if (!startsPath) {
            if (c == u'"') inQuotes = !inQuotes;
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i + 2;
        while (end < withPid.size() && !isBlank(withPid[end]) && withPid[end] != u'"') ++end;
        const std::u16string_view rest = std::u16string_view(withPid).substr(i + 2, end - (i + 2));
        // A path already inside quotes, or one whose quote follows right after it, keeps its quoting.
        const bool quote = prefixNeedsQuotes && !inQuotes && (end == withPid.size() || withPid[end] != u'"');
        if (quote) out += u'"';
        out += prefix;
        out += rest;
        // A quoted path ending in a backslash needs it doubled, or the quote would be escaped.
        if (quote && rest.empty()) out += u'\\';
        if (quote) out += u'"';
        i = end;
    }
    return out;
}

}  // namespace tolvane::actions
