#include "win32/actions/win32_window_styler.hpp"

#include <windows.h>

#include <algorithm>

#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {

bool Win32WindowStyler::isTopmost(platform::WindowId window) const {
    return (::GetWindowLongPtrW(toHwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool Win32WindowStyler::setTopmost(platform::WindowId window, bool topmost) {
    return ::SetWindowPos(toHwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE) != FALSE;
}

bool Win32WindowStyler::setOpacity(platform::WindowId window, int alpha) {
    const HWND hwnd = toHwnd(window);
    if (!::IsWindow(hwnd)) return false;
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    if ((style & WS_EX_LAYERED) == 0) {
        ::SetLastError(0);
        if (::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED) == 0 && ::GetLastError() != 0) return false;
    }
    return ::SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA) != FALSE;
}

}  // namespace tolvane::win32
