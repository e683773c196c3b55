#pragma once
// A window's text in the core's UTF-16.
#include <windows.h>

#include <cstddef>
#include <string>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

// A window's or control's text; empty for nullptr.
[[nodiscard]] inline std::u16string textOf(HWND window) {
    if (!window) return {};
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return fromWide(text);
}

}  // namespace tolvane::win32
