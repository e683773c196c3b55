#include "core/settings/ini_file.hpp"

#include <algorithm>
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

// Code page 936 pairs a lead byte with any second byte, also an ASCII one; in UTF-8 a
// byte of a multi-byte character is never ASCII, so no byte needs skipping there.
bool pairsBytes(IniEncoding encoding) { return encoding == IniEncoding::Cp936; }

// Position of c in s from `from`, skipping the second bytes of double-byte characters.
std::size_t findByte(std::string_view s, char c, IniEncoding encoding, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (pairsBytes(encoding) && text::isCp936LeadByte(static_cast<unsigned char>(s[i]))) ++i;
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

std::optional<std::string_view> sectionHeaderName(std::string_view lineText, IniEncoding encoding) {
    if (lineText.empty() || lineText.front() != '[') return std::nullopt;
    std::size_t close = findByte(lineText, ']', encoding, 1);
    if (close == std::string_view::npos) return std::nullopt;
    return trim(lineText.substr(1, close - 1));
}

struct KeyLine {
    std::string_view name;
    std::string_view value;
};

std::optional<KeyLine> keyOfLine(std::string_view lineText, IniEncoding encoding) {
    std::size_t eq = findByte(lineText, '=', encoding);
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(lineText.substr(0, eq)), trim(lineText.substr(eq + 1))};
}

// Where a section's lines lie: [header, end) as indices into the line list.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> findSection(const std::vector<Line>& lines, std::string_view section, IniEncoding encoding) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionHeaderName(lines[i].text, encoding);
        if (!name || !iniNamesEqual(*name, section, encoding)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionHeaderName(lines[end].text, encoding)) ++end;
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
std::string writeIntoText(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                          IniEncoding encoding) {
    std::string file(text);
    auto lines = splitLines(text);
    std::string keyLine = std::string(key) + "=" + std::string(value);

    auto span = findSection(lines, section, encoding);
    if (!span) {
        file += lineBreakToFinish(text);
        file += "[" + std::string(section) + "]\r\n" + keyLine + "\r\n";
        return file;
    }
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        auto existing = keyOfLine(lines[i].text, encoding);
        if (existing && iniNamesEqual(existing->name, key, encoding)) {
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

bool iniNamesEqual(std::string_view a, std::string_view b, IniEncoding encoding) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (pairsBytes(encoding) && text::isCp936LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string iniReadValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                         std::string_view defaultValue, IniEncoding encoding) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return {};
    // The profile functions read text: it ends at the first zero byte.
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    auto lines = splitLines(fileBytes);
    auto span = findSection(lines, section, encoding);
    std::string_view found = defaultValue;
    if (span) {
        for (std::size_t i = span->header + 1; i < span->end; ++i) {
            auto keyLine = keyOfLine(lines[i].text, encoding);
            if (keyLine && iniNamesEqual(keyLine->name, key, encoding)) {
                found = unquote(keyLine->value);
                break;
            }
        }
    }
    std::size_t length = std::min(found.size(), kIniValueLimit);
    // A UTF-8 character is kept whole or left out.
    if (!pairsBytes(encoding) && length < found.size())
        while (length > 0 && (static_cast<unsigned char>(found[length]) & 0xC0) == 0x80) --length;
    return std::string(found.substr(0, length));
}

std::string iniWriteValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                          std::string_view value, IniEncoding encoding) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return std::string(fileBytes);
    // Reading stops at the first zero byte, so the key goes before it; what follows is kept as it is.
    std::size_t zero = fileBytes.find('\0');
    std::string file = writeIntoText(fileBytes.substr(0, zero), section, key, value, encoding);
    if (zero != std::string_view::npos) file += fileBytes.substr(zero);
    return file;
}

std::string iniRemoveKey(std::string_view fileBytes, std::string_view section, std::string_view key,
                         IniEncoding encoding) {
    section = trim(section);
    key = trim(key);
    std::size_t zero = fileBytes.find('\0');
    std::string_view text = fileBytes.substr(0, zero);
    std::string file(fileBytes);
    if (section.empty() || key.empty()) return file;
    auto lines = splitLines(text);
    auto span = findSection(lines, section, encoding);
    if (!span) return file;
    // From the last line back, so the offsets of the lines before stay right.
    for (std::size_t i = span->end; i-- > span->header + 1;) {
        auto keyLine = keyOfLine(lines[i].text, encoding);
        if (keyLine && iniNamesEqual(keyLine->name, key, encoding))
            file.erase(lines[i].begin, lines[i].next - lines[i].begin);
    }
    return file;
}

}  // namespace tolvane::settings
