#include "core/procutil/path_names.hpp"

namespace tolvane::procutil {
namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string_view lastComponent(std::u16string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        char16_t c = path[i];
        if ((isSeparator(c) || c == u':') && !isSeparator(path[i + 1])) start = i + 1;
    }
    return path.substr(start);
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::u16string_view pathExtension(std::u16string_view path) {
    std::size_t dot = std::u16string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == u'\\' || path[i] == u' ')
            dot = std::u16string_view::npos;
        else if (path[i] == u'.')
            dot = i;
    }
    return dot == std::u16string_view::npos ? std::u16string_view{} : path.substr(dot);
}

std::u16string fileNameOfPath(std::u16string_view path, bool keepExtension) {
    std::u16string_view name = lastComponent(path);
    if (!name.empty() && name.back() == u'\\') return {};
    if (keepExtension) return std::u16string(name);
    return std::u16string(name.substr(0, name.size() - pathExtension(name).size()));
}

std::u16string_view directoryOfPath(std::u16string_view path) {
    std::size_t last = path.find_last_of(u"\\/");
    return last == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, last);
}

std::u16string withLinkExtension(std::u16string_view linkPath) {
    std::u16string path(linkPath);
    bool hasLnk = path.size() >= 4;
    constexpr std::u16string_view kLnk = u".lnk";
    for (std::size_t i = 0; hasLnk && i < 4; ++i) hasLnk = asciiLower(path[path.size() - 4 + i]) == kLnk[i];
    if (!hasLnk) path += kLnk;
    return path;
}

}  // namespace tolvane::procutil
