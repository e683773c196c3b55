#include "win32/tray/notify_icon_window.hpp"

#include <windowsx.h>

#include <algorithm>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

bool NotifyIconWindow::create(NotifyIconArgs args) {
    args_ = std::move(args);
    if (!args_.icon) args_.icon = ::LoadIconW(nullptr, IDI_APPLICATION);
    taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
    // A hidden top-level window: message-only windows do not hear broadcasts.
    WindowArgs window;
    window.style = WS_POPUP;
    window.exStyle = WS_EX_TOOLWINDOW;
    window.x = window.y = 0;
    window.width = window.height = 0;
    if (!Window::create({.name = kNotifyIconWindowClass, .cursor = nullptr}, window)) return false;
    // An elevated program still hears the broadcast from an ordinary shell.
    if (taskbarCreated_) ::ChangeWindowMessageFilterEx(handle(), taskbarCreated_, MSGFLT_ALLOW, nullptr);
    return true;
}

NotifyIconWindow::~NotifyIconWindow() {
    // The shell keeps an icon whose window is gone until the pointer passes over it.
    removeIcon();
}

NOTIFYICONDATAW NotifyIconWindow::data(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = handle();
    data.uID = kNotifyIconId;
    data.uFlags = flags;
    data.uCallbackMessage = kNotifyIconMessage;
    data.hIcon = args_.icon;
    const size_t length = std::min(tip_.size(), std::size(data.szTip) - 1);
    tip_.copy(data.szTip, length);
    data.szTip[length] = L'\0';
    return data;
}

bool NotifyIconWindow::call(DWORD verb, const NOTIFYICONDATAW& data) const {
    if (args_.shell) return args_.shell(verb, data);
    return ::Shell_NotifyIconW(verb, const_cast<NOTIFYICONDATAW*>(&data)) != FALSE;
}

bool NotifyIconWindow::tryAdd() {
    if (!handle()) return false;
    shown_ = call(NIM_ADD, data(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    return shown_;
}

bool NotifyIconWindow::addIcon(std::u16string_view tip) {
    tip_ = toWide(tip);
    wanted_ = true;
    if (shown_) return setTip(tip);
    return tryAdd();
}

bool NotifyIconWindow::setTip(std::u16string_view tip) {
    tip_ = toWide(tip);
    if (!shown_) return false;
    return call(NIM_MODIFY, data(NIF_TIP));
}

void NotifyIconWindow::removeIcon() {
    wanted_ = false;
    if (!shown_) return;
    shown_ = false;
    (void)call(NIM_DELETE, data(0));
}

LRESULT NotifyIconWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kNotifyIconMessage) {
        // Before NOTIFYICON_VERSION_4 the mouse message is the whole lParam; its low word either way.
        const DWORD position = ::GetMessagePos();
        if (mouseHandler_) mouseHandler_({LOWORD(lParam), {GET_X_LPARAM(position), GET_Y_LPARAM(position)}});
        return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        // A new shell holds none of the old icons; one that merely announces itself again
        // may still hold ours, so it is dropped before it is added.
        if (wanted_) {
            (void)call(NIM_DELETE, data(0));
            (void)tryAdd();
        }
        return 0;
    }
    return defaultProcedure(message, wParam, lParam);
}

}  // namespace tolvane::win32
