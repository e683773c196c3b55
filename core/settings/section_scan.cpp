#include "core/settings/section_scan.hpp"

#include "core/settings/ini_encoding.hpp"

namespace tolvane::settings {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

// The file's text with every line ended by CR LF: the scans count on CR LF, and an editor
// may have saved the file with LF alone (the single-key reads take either). No byte of a
// code page 936 or UTF-8 character is an LF, so only line ends change.
std::u16string fileText(std::string_view fileBytes, IniEncoding encoding) {
    std::u16string decoded = decodeIniText(fileBytes.substr(0, fileBytes.find('\0')), encoding);
    std::u16string text;
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == u'\n' && (i == 0 || decoded[i - 1] != u'\r')) text += u'\r';
        text += decoded[i];
    }
    return text;
}

}  // namespace

TextList sectionNames(std::string_view fileBytes, IniEncoding encoding) {
    std::u16string text = fileText(fileBytes, encoding);
    std::u16string joined;
    bool any = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find(u'\n', pos);
        std::size_t end = lf == std::u16string::npos ? text.size() : lf;
        std::u16string_view line = std::u16string_view(text).substr(pos, end - pos);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        std::size_t close = line.find(u']');
        if (!line.empty() && line.front() == u'[' && close != std::u16string_view::npos) {
            if (any) joined += u'|';
            joined += line.substr(1, close - 1);
            any = true;
        }
        pos = lf == std::u16string::npos ? text.size() : lf + 1;
    }
    return splitList(joined, u"|");
}

TextList sectionKeyNames(std::string_view fileBytes, std::u16string_view section, IniEncoding encoding) {
    std::u16string text = fileText(fileBytes, encoding);
    std::u16string header = u"[" + std::u16string(section) + u"]";
    std::size_t open = text.find(header);
    if (open == std::u16string::npos) return {};

    // The body starts after the header and its CR LF and runs to the next "[".
    std::size_t bodyStart = open + section.size() + 4;
    std::size_t next = text.find(u'[', open + section.size() + 1);
    std::size_t bodyEnd = next == std::u16string::npos ? text.size() : next;
    if (bodyStart >= bodyEnd) return {};
    std::u16string_view body = std::u16string_view(text).substr(bodyStart, bodyEnd - bodyStart);
    if (body.find(u'=') == std::u16string_view::npos) return {};

    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t eq = body.find(u'='); eq != std::u16string_view::npos; eq = body.find(u'=', start)) {
        pieces.push_back(body.substr(start, eq - start));
        start = eq + 1;
    }
    bool fileEndsWithLineBreak = text.size() >= 2 && std::u16string_view(text).substr(text.size() - 2) == kCrLf;
    if (!fileEndsWithLineBreak) pieces.push_back(body.substr(start));

    std::u16string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::size_t lastBreak = pieces[i].rfind(kCrLf);
        if (i > 0) joined += u'|';
        joined += lastBreak == std::u16string_view::npos ? pieces[i] : pieces[i].substr(lastBreak + 2);
    }
    return splitList(joined, u"|");
}

}  // namespace tolvane::settings
