#pragma once
// The window kit: a C++ object owns its window from WM_NCCREATE to WM_NCDESTROY
// through one window procedure that dispatches to Derived::onMessage and lets no
// exception cross into the system. Windows are created from named fields, and
// destroyed with their object.
#include <windows.h>

#include "win32/base/message_loop.hpp"
#include "win32/base/unique_handle.hpp"

namespace tolvane::win32 {

// The window class, registered once per process on first use.
struct WindowClassArgs {
    const wchar_t* name = nullptr;
    UINT style = 0;
    HICON icon = nullptr;
    HCURSOR cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    HBRUSH background = nullptr;  // nullptr: the window paints its whole face itself
};

struct WindowArgs {
    const wchar_t* title = L"";
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND parent = nullptr;  // the owner of a top-level window
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    bool dialogKeys = false;  // Tab, Enter and Escape move between and press the window's controls
};

template <typename Derived>
class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] HWND handle() const noexcept { return window_.get(); }

protected:
    Window() = default;
    // By the time this runs the derived object and its members are gone, so the window is
    // unbound before it is destroyed: none of its last messages reaches onMessage. Kit windows
    // held as members leave without a word to this one (see leaveParentQuietly); any other
    // member whose destructor makes the system message this window must go in the derived
    // destructor.
    ~Window() { destroy(); }

    // Registers the class when needed and creates the window; false when either fails.
    [[nodiscard]] bool create(const WindowClassArgs& windowClass, const WindowArgs& args) noexcept {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = windowClass.style;
        wc.lpfnWndProc = &Window::procedure;
        wc.hInstance = args.instance;
        wc.hIcon = windowClass.icon;
        wc.hCursor = windowClass.cursor;
        wc.hbrBackground = windowClass.background;
        wc.lpszClassName = windowClass.name;
        if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
        HWND created = ::CreateWindowExW(args.exStyle, windowClass.name, args.title, args.style, args.x, args.y,
                                         args.width, args.height, args.parent, nullptr, args.instance, this);
        if (created && args.dialogKeys) routeDialogKeys(created, true);
        return created != nullptr;
    }

    // Destroys the window now without calling onMessage again; nothing when there is none.
    void destroy() noexcept {
        if (!window_) return;
        ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
        routeDialogKeys(window_.get(), false);
        leaveParentQuietly(window_.get());
        window_.reset();
    }

    [[nodiscard]] LRESULT defaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        return ::DefWindowProcW(window_.get(), message, wParam, lParam);
    }

private:
    // A child window held as a member goes while its parent's object is half destroyed, so
    // the parent hears nothing of it: no notice, no repaint now (only later, if the parent
    // lives on), and the keyboard focus it held goes nowhere rather than to the parent.
    static void leaveParentQuietly(HWND window) noexcept {
        if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) return;
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_NOPARENTNOTIFY);
        if (HWND focus = ::GetFocus(); focus && (focus == window || ::IsChild(window, focus))) ::SetFocus(nullptr);
        if (!::IsWindowVisible(window)) return;
        RECT place{};
        ::GetWindowRect(window, &place);
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (HWND parent = ::GetParent(window)) {
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
            ::InvalidateRect(parent, &place, TRUE);
        }
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_.reset(window);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            // The system destroys the window now: unbind, and never destroy it a second time.
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            routeDialogKeys(window, false);
            (void)self->window_.release();
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        try {
            return static_cast<Derived*>(self)->onMessage(message, wParam, lParam);
        } catch (...) {
            // A failed handler must not take the program down: the message gets its default handling.
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

    WindowHandle window_;
};

}  // namespace tolvane::win32
