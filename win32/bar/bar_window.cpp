#include "win32/shell/bar_window.hpp"

#include "win32/base/wide_text.hpp"
#include "win32/base/window_binding.hpp"

namespace tolvane::win32 {
namespace {

constexpr UINT_PTR kTrackingTimerId = 1;
// Window property that keeps the procedure the subclass passes messages on to.
constexpr wchar_t kPreviousProcProperty[] = L"proc";

}  // namespace

BarWindow::BarWindow(HINSTANCE instance) : instance_(instance) {}

BarWindow::~BarWindow() {
    if (window_) ::DestroyWindow(window_);
}

bool BarWindow::create() {
    std::wstring className = toWide(shell::kBarWindowClass);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowBinding::procedure<BarWindow>;
    windowClass.hInstance = instance_;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int x = work.right - kDesignWidth - 8;
    int y = work.top + (work.bottom - work.top - kDesignHeight) / 2;
    window_ = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className.c_str(), L"", WS_POPUP | WS_BORDER, x, y,
                                kDesignWidth, kDesignHeight, nullptr, nullptr, instance_, this);
    return window_ != nullptr;
}

void BarWindow::show() { ::ShowWindow(window_, SW_SHOWNOACTIVATE); }

void BarWindow::applyDropShadowClassStyle() {
    // Replaces the whole class style, as the bar has always done.
    ::SetClassLongPtrW(window_, GCL_STYLE, CS_DROPSHADOW);
}

void BarWindow::installSubclass() {
    LONG_PTR previous =
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarWindow::subclassProc));
    ::SetPropW(window_, kPreviousProcProperty, reinterpret_cast<HANDLE>(previous));
}

void BarWindow::setTrackingTimer(int periodMs) {
    if (periodMs <= 0) {
        ::KillTimer(window_, kTrackingTimerId);
    } else {
        ::SetTimer(window_, kTrackingTimerId, static_cast<UINT>(periodMs), nullptr);
    }
}

LRESULT CALLBACK BarWindow::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // Sizing limits, the move band and resize zones are handled here once placement exists;
    // everything else goes on to the window's own procedure.
    auto previous = reinterpret_cast<WNDPROC>(::GetPropW(window, kPreviousProcProperty));
    if (message == WM_NCDESTROY) {
        ::RemovePropW(window, kPreviousProcProperty);
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? ::CallWindowProcW(previous, window, message, wParam, lParam)
                    : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT BarWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTrackingTimerId && trackingTick_) {
                try {
                    trackingTick_();
                } catch (...) {
                    // A failed tick must not take the bar down; the next tick tries again.
                }
            }
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            ::KillTimer(window_, kTrackingTimerId);
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

int runMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace tolvane::win32
