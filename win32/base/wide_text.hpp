#pragma once
// The core's UTF-16 strings at Win32 calls: wchar_t is 16 bits on Windows.

#include <windows.h>

#include <string>
#include <string_view>

namespace tolvane::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring toWide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline std::u16string fromWide(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

inline std::u16string fromWide(const wchar_t* text) {
    return text ? fromWide(std::wstring_view(text)) : std::u16string{};
}

}  // namespace tolvane::win32
