#pragma once
// The program's icon in the notification area, kept by a hidden window of its own that
// hears the icon's mouse messages and the shell's "TaskbarCreated" broadcast, after
// which the icon is added again (the shell restarted, or was not there at the first try).
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <string_view>

#include "win32/base/window.hpp"

namespace tolvane::win32 {

inline constexpr wchar_t kNotifyIconWindowClass[] = L"TolvaneNotifyIcon";
inline constexpr UINT kNotifyIconId = 1;
inline constexpr UINT kNotifyIconMessage = 0x2DA5;  // the callback message the shell sends the window

// A mouse message on the icon (WM_RBUTTONUP, WM_LBUTTONDBLCLK, ...) and where the pointer was.
struct NotifyIconMouse {
    UINT message = 0;
    POINT at{};  // screen coordinates
};

// The shell's Shell_NotifyIconW, or a stand-in that records the calls.
using NotifyIconCall = std::function<bool(DWORD verb, const NOTIFYICONDATAW& data)>;

struct NotifyIconArgs {
    HICON icon = nullptr;  // not owned; must outlive the window. nullptr: the system's application icon
    NotifyIconCall shell;  // empty: the real Shell_NotifyIconW
};

class NotifyIconWindow final : public Window<NotifyIconWindow> {
public:
    using MouseHandler = std::function<void(const NotifyIconMouse&)>;

    // Makes the hidden window; false when it cannot be made.
    [[nodiscard]] bool create(NotifyIconArgs args = {});
    ~NotifyIconWindow();

    // Shows the icon with a tip (cut to what the shell holds). False when the shell refused
    // it; it is tried again when the shell announces itself.
    [[nodiscard]] bool addIcon(std::u16string_view tip);
    // A new tip for the icon; false when it is not shown.
    [[nodiscard]] bool setTip(std::u16string_view tip);
    // Removes the icon if shown, and no longer adds it when the shell announces itself.
    void removeIcon();
    // True while the shell holds the icon, as far as this window knows.
    [[nodiscard]] bool shown() const noexcept { return shown_; }

    // Mouse messages on the icon go to the handler from now on; an empty one drops them.
    void setMouseHandler(MouseHandler handler) { mouseHandler_ = std::move(handler); }

private:
    friend class Window<NotifyIconWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] NOTIFYICONDATAW data(UINT flags) const;
    [[nodiscard]] bool call(DWORD verb, const NOTIFYICONDATAW& data) const;
    [[nodiscard]] bool tryAdd();

    NotifyIconArgs args_;
    UINT taskbarCreated_ = 0;
    std::wstring tip_;
    bool wanted_ = false;  // added by the owner and not removed since
    bool shown_ = false;
    MouseHandler mouseHandler_;
};

}  // namespace tolvane::win32
