#include "win32/base/focus_memory.hpp"

namespace tolvane::win32 {

bool FocusMemory::activated(HWND window, WPARAM wParam) {
    if (HIWORD(wParam) != 0) return false;  // minimised: no control takes the focus
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(window, focus)) control_ = focus;
        return true;
    }
    const bool usable =
        control_ && ::IsChild(window, control_) && ::IsWindowEnabled(control_) && ::IsWindowVisible(control_);
    HWND next = usable ? control_ : ::GetNextDlgTabItem(window, nullptr, FALSE);
    if (next) ::SetFocus(next);
    return true;
}

void FocusMemory::giveBack(HWND window) const {
    if (control_ && ::GetActiveWindow() == window) ::SetFocus(control_);
}

}  // namespace tolvane::win32
