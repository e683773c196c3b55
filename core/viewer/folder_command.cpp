#include "core/viewer/folder_command.hpp"

#include <algorithm>

namespace tolvane::viewer {
namespace {

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// "C:\..." or "\\server\share\...": a path no parser takes for a switch.
bool isAbsolute(std::u16string_view path) {
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == u':' && path[2] == u'\\') return true;
    return path.size() >= 3 && path[0] == u'\\' && path[1] == u'\\' && path[2] != u'\\';
}

bool breaksQuoting(char16_t c) { return c == u'"' || c < 0x20 || c == 0x7F; }

}  // namespace

std::optional<std::u16string> explorerSelectArguments(std::u16string_view path) {
    if (!isAbsolute(path) || path.back() == u'\\') return std::nullopt;
    if (std::any_of(path.begin(), path.end(), breaksQuoting)) return std::nullopt;
    return u"/select,\"" + std::u16string(path) + u"\"";
}

}  // namespace tolvane::viewer
