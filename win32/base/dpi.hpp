#pragma once
// The one way this program reads a window's dots per inch, and scales design sizes to it.
#include <windows.h>

namespace tolvane::win32 {

// Dots per inch of the monitor the window stands on where the system tells (Windows 10 1607 on),
// the system's otherwise and for nullptr; never 0.
[[nodiscard]] int windowDpi(HWND window) noexcept;

// A length given at 96 dots per inch, at dpi.
[[nodiscard]] inline int scaleToDpi(int valueAt96, int dpi) noexcept {
    return ::MulDiv(valueAt96, dpi, USER_DEFAULT_SCREEN_DPI);
}

// Sizes a fixed-size window so that its client area is the design size (at 96 dots per
// inch) at dpi, plus whatever frame and caption the system draws for the styles.
void fitClientToDpi(HWND window, SIZE clientAt96, DWORD style, DWORD exStyle, int dpi) noexcept;

// WM_DPICHANGED: moves and sizes the window to the frame the system suggests for the new
// resolution (its lParam), without activating it or changing its place in the window order.
void moveToSuggestedFrame(HWND window, LPARAM suggested) noexcept;

}  // namespace tolvane::win32
