#include "win32/base/owner_placement.hpp"

#include <algorithm>

#include "win32/base/dpi.hpp"

namespace tolvane::win32 {

void placeBesideOwner(HWND window, HWND owner, BesideOwner when) {
    HMONITOR monitor = owner ? ::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                             : ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    RECT own{};
    ::GetWindowRect(window, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    const RECT& work = info.rcWork;
    int x = work.left + (work.right - work.left - width) / 2;
    int y = work.top + (work.bottom - work.top - height) / 2;
    RECT bar{}, covered{};
    const RECT centred{x, y, x + width, y + height};
    if (owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &bar) &&
        (when == BesideOwner::Always || ::IntersectRect(&covered, &centred, &bar))) {
        const int gap = scaleToDpi(8, windowDpi(window));
        x = bar.left - work.left >= work.right - bar.right ? bar.left - gap - width : bar.right + gap;
        if (when == BesideOwner::Always) y = bar.top;
    }
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tolvane::win32
