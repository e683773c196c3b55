#pragma once
// The tool's paths are UTF-8 strings: conversions to and from std::filesystem::path that never pass through the
// system's code page.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/text/encoding.hpp"

namespace tolvane::tools {

inline std::filesystem::path pathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
    std::u8string name = path.u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

// A path as the tool's messages show it: "/" between names on every system, as in "icons/save.png".
inline std::string genericUtf8Of(const std::filesystem::path& path) {
    std::u8string name = path.generic_u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}
inline std::string withForwardSlashes(std::string utf8) {
    for (char& c : utf8) {
        if (c == '\\') c = '/';
    }
    return utf8;
}

// A name as a finding quotes it.
inline std::string inQuotes(std::u16string_view units) { return "\"" + text::utf16ToUtf8(units) + "\""; }

}  // namespace tolvane::tools
