#pragma once
// The colours our dialog-like windows paint with: the system's button face behind
// everything, and labels that draw only their text over it.
#include <windows.h>

namespace tolvane::win32 {

// The class background of a window laid out like a dialog.
[[nodiscard]] inline HBRUSH dialogFaceBrush() noexcept {
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
}

// The answer to WM_CTLCOLORSTATIC or WM_CTLCOLORBTN for a control that leaves its
// background alone, so its text shows over whatever lies behind it.
[[nodiscard]] inline LRESULT textOnlyColors(HDC dc) noexcept {
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

}  // namespace tolvane::win32
