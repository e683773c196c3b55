#include "win32/desktop/win32_clipboard.hpp"

#include <cstring>

namespace tolvane::win32 {

bool Win32Clipboard::setText(std::u16string_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    if (void* target = ::GlobalLock(memory)) {
        std::memcpy(target, text.data(), text.size() * sizeof(char16_t));
        static_cast<char16_t*>(target)[text.size()] = u'\0';
        ::GlobalUnlock(memory);
    } else {
        ::GlobalFree(memory);
        return false;
    }
    if (!::OpenClipboard(owner_)) {
        ::GlobalFree(memory);
        return false;
    }
    const bool placed = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!placed) ::GlobalFree(memory);  // the clipboard owns the memory only once it took it
    return placed;
}

}  // namespace tolvane::win32
