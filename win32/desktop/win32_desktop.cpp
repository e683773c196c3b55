#include "win32/desktop/win32_desktop.hpp"

#include <windows.h>

#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {
namespace {

platform::Rect toRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

DWORD processOf(HWND window) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    return owner;
}

}  // namespace

platform::WindowId Win32Desktop::foregroundWindow() const { return toWindowId(::GetForegroundWindow()); }

std::optional<platform::Rect> Win32Desktop::windowRect(platform::WindowId window) const {
    RECT r{};
    if (window == platform::WindowId::None || !::GetWindowRect(toHwnd(window), &r)) return std::nullopt;
    return toRect(r);
}

platform::WindowId Win32Desktop::rootOwner(platform::WindowId window) const {
    if (window == platform::WindowId::None || !::IsWindow(toHwnd(window))) return platform::WindowId::None;
    return toWindowId(::GetAncestor(toHwnd(window), GA_ROOTOWNER));
}

std::u16string Win32Desktop::windowTitle(platform::WindowId window) const {
    int length = ::GetWindowTextLengthW(toHwnd(window));
    if (length <= 0) return {};
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(toHwnd(window), title.data(), length + 1);
    title.resize(copied > 0 ? copied : 0);
    return fromWide(title);
}

platform::ProcessId Win32Desktop::windowProcessId(platform::WindowId window) const {
    if (window == platform::WindowId::None) return platform::ProcessId::None;
    return platform::ProcessId{processOf(toHwnd(window))};
}

bool Win32Desktop::windowVisible(platform::WindowId window) const {
    return window != platform::WindowId::None && ::IsWindowVisible(toHwnd(window));
}

platform::WindowId Win32Desktop::findMainWindow(platform::ProcessId pid) const {
    struct Search {
        DWORD pid;
        HWND found = nullptr;
    } search{toDword(pid)};
    // Top-level windows come in Z order; the first visible one of the process ends the walk.
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!::IsWindow(window) || !::IsWindowVisible(window) || processOf(window) != s->pid) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return toWindowId(search.found);
}

bool Win32Desktop::ownsTopLevelWindowOfClass(platform::ProcessId pid, std::u16string_view className) const {
    struct Search {
        DWORD pid;
        std::wstring className;
        bool found = false;
    } search{toDword(pid), toWide(className)};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (processOf(window) != s->pid) return TRUE;
            wchar_t name[256] = {};
            int length = ::GetClassNameW(window, name, 256);
            s->found = std::wstring_view(name, length > 0 ? length : 0) == s->className;
            return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

platform::WindowId Win32Desktop::activateWindow(platform::WindowId window) {
    // Activation across threads works only while the two input queues are linked.
    DWORD me = ::GetCurrentThreadId();
    DWORD other = ::GetWindowThreadProcessId(toHwnd(window), nullptr);
    const bool linked = other != 0 && other != me && ::AttachThreadInput(other, me, TRUE);
    HWND previous = ::SetActiveWindow(toHwnd(window));
    if (linked) ::AttachThreadInput(other, me, FALSE);
    return toWindowId(previous);
}

bool Win32Desktop::setForegroundWindow(platform::WindowId window) {
    return ::SetForegroundWindow(toHwnd(window)) != FALSE;
}

platform::Point Win32Desktop::cursorPosition() const {
    POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
}

bool Win32Desktop::leftButtonDown() const {
    // The key state names the physical button; with swapped buttons the primary one is the right.
    const int key = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

std::vector<platform::Monitor> Win32Desktop::monitors() const {
    std::vector<platform::Monitor> list;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM param) CALLBACK -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
            auto* out = reinterpret_cast<std::vector<platform::Monitor>*>(param);
            platform::Monitor m{toRect(info.rcMonitor), toRect(info.rcWork),
                                (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
            if (m.primary)
                out->insert(out->begin(), m);
            else
                out->push_back(m);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&list));
    return list;
}

}  // namespace tolvane::win32
