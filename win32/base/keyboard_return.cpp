#include "win32/base/keyboard_return.hpp"

namespace tolvane::win32 {
namespace {

bool ours(HWND window) {
    DWORD process = 0;
    if (window) ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId();
}

}  // namespace

void KeyboardReturn::remember() noexcept {
    HWND front = ::GetForegroundWindow();
    window_ = front && !ours(front) ? front : nullptr;
}

void KeyboardReturn::giveBack() noexcept {
    HWND back = window_;
    window_ = nullptr;
    if (!back || !::IsWindow(back)) return;
    HWND front = ::GetForegroundWindow();
    if (!front || ours(front)) ::SetForegroundWindow(back);
}

}  // namespace tolvane::win32
