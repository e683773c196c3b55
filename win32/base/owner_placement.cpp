#include "win32/base/owner_placement.hpp"

#include <algorithm>

#include "win32/base/dpi.hpp"

namespace tolvane::win32 {

void placeByOwner(HWND window, HWND owner, OwnerPlace where) {
    RECT bar{};
    const bool ownerShown = owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &bar);
    HMONITOR monitor = nullptr;
    if (owner && (ownerShown || where != OwnerPlace::Over)) {
        monitor = ::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
    } else if (where == OwnerPlace::Over) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        monitor = ::MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
    } else {
        monitor = ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    RECT own{};
    ::GetWindowRect(window, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const RECT& work = info.rcWork;
    int x = work.left + (work.right - work.left - width) / 2;
    int y = work.top + (work.bottom - work.top - height) / 2;
    if (where == OwnerPlace::Over && ownerShown) {
        x = (bar.left + bar.right - width) / 2;
        y = (bar.top + bar.bottom - height) / 2;
    }
    RECT covered{};
    const RECT centred{x, y, x + width, y + height};
    if (ownerShown && (where == OwnerPlace::Beside ||
                       (where == OwnerPlace::BesideWhenCovering && ::IntersectRect(&covered, &centred, &bar)))) {
        const int gap = scaleToDpi(8, windowDpi(window));
        x = bar.left - work.left >= work.right - bar.right ? bar.left - gap - width : bar.right + gap;
        if (where == OwnerPlace::Beside) y = bar.top;
    }
    // Whole on the work area; a window wider or taller than it keeps its left or top edge there.
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Another resolution there: the system tells the window with WM_DPICHANGED as it moves.
}

}  // namespace tolvane::win32
