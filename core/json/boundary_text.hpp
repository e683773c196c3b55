#pragma once
// Text at the engine's boundary: ANSI forms speak code page 936, W forms UTF-16.
#include <string>
#include <string_view>

#include "core/text/encoding.hpp"

namespace tolvane::json::detail {

// ANSI text (up to its first zero byte) as UTF-16.
inline std::u16string fromAnsi(std::string_view ansi) {
    std::size_t zero = ansi.find('\0');
    if (zero != std::string_view::npos) ansi = ansi.substr(0, zero);
    return text::cp936ToUtf16(ansi);
}

// UTF-16 text (up to its first zero unit) as ANSI; characters code page 936 lacks become "?".
inline std::string toAnsi(std::u16string_view units) {
    std::size_t zero = units.find(u'\0');
    if (zero != std::u16string_view::npos) units = units.substr(0, zero);
    return text::utf16ToCp936(units);
}

}  // namespace tolvane::json::detail
