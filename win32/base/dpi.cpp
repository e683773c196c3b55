#include "win32/base/dpi.hpp"

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

int windowDpi(HWND window) noexcept {
    // Looked up at run time: older systems lack the call and the program still starts there.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (window && getDpiForWindow) {
        if (const UINT value = getDpiForWindow(window); value > 0) return static_cast<int>(value);
    }
    WindowDc screen(nullptr);
    const int value = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return value > 0 ? value : USER_DEFAULT_SCREEN_DPI;
}

void moveToSuggestedFrame(HWND window, LPARAM suggested) noexcept {
    const RECT& frame = *reinterpret_cast<const RECT*>(suggested);
    ::SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void fitClientToDpi(HWND window, SIZE clientAt96, DWORD style, DWORD exStyle, int dpi) noexcept {
    RECT frame{0, 0, scaleToDpi(clientAt96.cx, dpi), scaleToDpi(clientAt96.cy, dpi)};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tolvane::win32
