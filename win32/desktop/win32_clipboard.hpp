#pragma once
// The system clipboard, written as Unicode text.
#include <windows.h>

#include "core/platform/clipboard.hpp"

namespace tolvane::win32 {

class Win32Clipboard final : public platform::Clipboard {
public:
    // owner: the window that owns what this program puts on the clipboard.
    explicit Win32Clipboard(HWND owner) noexcept : owner_(owner) {}
    bool setText(std::u16string_view text) override;

private:
    HWND owner_;
};

}  // namespace tolvane::win32
