#include "core/settings/ini_file.hpp"

#include <optional>
#include <vector>

#include "core/text/encoding.hpp"

namespace tolvane::settings {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Position of c in s from `from`, skipping the second bytes of double-byte characters.
std::size_t findByte(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (text::isCp936LeadByte(static_cast<unsigned char>(s[i]))) ++i;
    }
    return std::string_view::npos;
}

// One line of the file, without its line break.
struct Line {
    std::size_t begin = 0;  // offset of the first byte of the line
    std::size_t end = 0;    // offset just past the last byte before the line break
    std::size_t next = 0;   // offset of the following line
    std::string_view text;  // the line with leading blanks removed
};

std::vector<Line> splitLines(std::string_view file) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        std::size_t lf = file.find('\n', pos);
        std::size_t next = lf == std::string_view::npos ? file.size() : lf + 1;
        std::size_t end = lf == std::string_view::npos ? file.size() : lf;
        if (end > pos && file[end - 1] == '\r') --end;
        std::string_view raw = file.substr(pos, end - pos);
        std::string_view text = raw;
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
        lines.push_back({pos, end, next, text});
        pos = next;
    }
    return lines;
}

std::optional<std::string_view> sectionHeaderName(std::string_view lineText) {
    if (lineText.empty() || lineText.front() != '[') return std::nullopt;
    std::size_t close = findByte(lineText, ']', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return trim(lineText.substr(1, close - 1));
}

struct KeyLine {
    std::string_view name;
    std::string_view value;
};

std::optional<KeyLine> keyOfLine(std::string_view lineText) {
    std::size_t eq = findByte(lineText, '=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(lineText.substr(0, eq)), trim(lineText.substr(eq + 1))};
}

// Where a section's lines lie: [header, end) as indices into the line list.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionHeaderName(lines[i].text);
        if (!name || !iniNamesEqual(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionHeaderName(lines[end].text)) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// What ends a last line left without a line break: a CR alone only lacks its LF, and
// another CR would become part of the line.
std::string_view lineBreakToFinish(std::string_view text) {
    if (text.empty() || text.back() == '\n') return {};
    return text.back() == '\r' ? "\n" : "\r\n";
}

// The text after writing section/key = value; both names are trimmed and not empty.
std::string writeIntoText(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value) {
    std::string file(text);
    auto lines = splitLines(text);
    std::string keyLine = std::string(key) + "=" + std::string(value);

    auto span = findSection(lines, section);
    if (!span) {
        file += lineBreakToFinish(text);
        file += "[" + std::string(section) + "]\r\n" + keyLine + "\r\n";
        return file;
    }
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        auto existing = keyOfLine(lines[i].text);
        if (existing && iniNamesEqual(existing->name, key)) {
            // The line keeps the key's spelling as the file has it.
            std::string replaced = std::string(existing->name) + "=" + std::string(value);
            file.replace(lines[i].begin, lines[i].end - lines[i].begin, replaced);
            return file;
        }
    }
    std::size_t last = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i)
        if (!trim(lines[i].text).empty()) last = i;
    const Line& after = lines[last];
    // Only the file's last line can lack its line break.
    std::string inserted(after.next == text.size() ? lineBreakToFinish(text) : std::string_view{});
    inserted += keyLine + "\r\n";
    file.insert(after.next, inserted);
    return file;
}

}  // namespace

bool iniNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (text::isCp936LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string iniReadValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return {};
    // The profile functions read text: it ends at the first zero byte.
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    auto lines = splitLines(fileBytes);
    auto span = findSection(lines, section);
    std::string_view found = defaultValue;
    if (span) {
        for (std::size_t i = span->header + 1; i < span->end; ++i) {
            auto keyLine = keyOfLine(lines[i].text);
            if (keyLine && iniNamesEqual(keyLine->name, key)) {
                found = unquote(keyLine->value);
                break;
            }
        }
    }
    return std::string(found.substr(0, kIniValueLimit));
}

std::string iniWriteValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                          std::string_view value) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::string(fileBytes);
    // Reading stops at the first zero byte, so the key goes before it; what follows is kept as it is.
    std::size_t zero = fileBytes.find('\0');
    std::string file = writeIntoText(fileBytes.substr(0, zero), section, key, value);
    if (zero != std::string_view::npos) file += fileBytes.substr(zero);
    return file;
}

}  // namespace tolvane::settings
