#pragma once
// The control that has the keyboard in a window of controls. A window loses its focused
// control with its activation; the memory gives the focus back to that control when the
// window is active again, as a dialog does.
#include <windows.h>

namespace tolvane::win32 {

class FocusMemory {
public:
    // Answers WM_ACTIVATE: going inactive, the focused control is remembered; coming back, it
    // gets the focus again, or the first control that takes it when the remembered one is
    // gone, disabled or hidden. False for a minimised window, which the system handles.
    bool activated(HWND window, WPARAM wParam);

    // The control to give the focus to next (a window sets it when it fills its controls).
    void set(HWND control) noexcept { control_ = control; }
    [[nodiscard]] HWND get() const noexcept { return control_; }
    // A control that can take no focus any more is not given it back.
    void forget(HWND control) noexcept {
        if (control_ == control) control_ = nullptr;
    }
    // Gives the focus to the remembered control now, when the window is the active one.
    void giveBack(HWND window) const;

private:
    HWND control_ = nullptr;
};

}  // namespace tolvane::win32
