#pragma once
// One window-procedure entry for a window owned by a C++ object: the object comes
// as the creation parameter and is bound at WM_NCCREATE, unbound at WM_NCDESTROY,
// and every message in between goes to its handleMessage. An owner names
// WindowBinding its friend and has an `HWND window_` member.
#include <windows.h>

namespace tolvane::win32 {

struct WindowBinding {
    template <typename Owner>
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* owner = static_cast<Owner*>(create->lpCreateParams);
            owner->window_ = window;
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        }
        auto* owner = reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCDESTROY) {
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            if (owner) owner->window_ = nullptr;
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        if (!owner) return ::DefWindowProcW(window, message, wParam, lParam);
        return owner->handleMessage(message, wParam, lParam);
    }
};

}  // namespace tolvane::win32
