#include "win32/item_editor/key_record_box.hpp"

#include <commctrl.h>

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4B52;  // "KR"

bool held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// A key message the dialog handles rather than the box: Tab or Shift+Tab, and Escape alone.
bool leavesTheBox(const MSG* message) {
    if (!message || message->message != WM_KEYDOWN) return false;
    if (held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN)) return false;
    return message->wParam == VK_TAB || (message->wParam == VK_ESCAPE && !held(VK_SHIFT));
}

}  // namespace

bool KeyRecordBox::attach(HWND box, KeyRecordListener& listener, std::wstring hint) {
    detach();
    if (!box) return false;
    listener_ = &listener;
    hint_ = std::move(hint);
    if (!::SetWindowSubclass(box, &KeyRecordBox::procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    box_ = box;
    ::InvalidateRect(box_, nullptr, TRUE);
    return true;
}

void KeyRecordBox::detach() noexcept {
    if (!box_) return;
    ::RemoveWindowSubclass(box_, &KeyRecordBox::procedure, kSubclassId);
    box_ = nullptr;
    listener_ = nullptr;
}

LRESULT CALLBACK KeyRecordBox::procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) noexcept {
    auto* recorder = reinterpret_cast<KeyRecordBox*>(self);
    if (message == WM_NCDESTROY) {
        recorder->detach();
        return ::DefSubclassProc(box, message, wParam, lParam);
    }
    try {
        return recorder->onMessage(message, wParam, lParam);
    } catch (...) {
        return ::DefSubclassProc(box, message, wParam, lParam);
    }
}

LRESULT KeyRecordBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // Plain Tab and Shift+Tab move on and plain Escape closes, as in any dialog, so the
            // keyboard can always leave the box (the notation box takes {TAB} and {ESC}); every
            // other key, Enter and these under Ctrl or Alt too, is recorded.
            if (leavesTheBox(reinterpret_cast<const MSG*>(lParam))) return DLGC_WANTCHARS;
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Not passed on: Alt or F10 would open the window menu, and the edit would move its caret.
            if (listener_)
                listener_->keyRecorded(
                    box_, {static_cast<std::uint16_t>(wParam), message == WM_KEYDOWN || message == WM_SYSKEYDOWN});
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
            return 0;  // the keys were recorded; their characters beep or act on a mnemonic otherwise
        case WM_SETFOCUS: {
            const LRESULT result = ::DefSubclassProc(box_, message, wParam, lParam);
            ::InvalidateRect(box_, nullptr, TRUE);  // the window colours the focused box as recording
            if (listener_) listener_->recordingStarted(box_);
            return result;
        }
        case WM_LBUTTONDOWN:
            // A click on the box that records already starts a new recording, as a new focus does.
            if (::GetFocus() == box_ && listener_) listener_->recordingStarted(box_);
            break;
        case WM_KILLFOCUS:
            ::InvalidateRect(box_, nullptr, TRUE);
            break;
        case WM_PAINT:
            if (::GetWindowTextLengthW(box_) == 0 && !hint_.empty() && wParam == 0) {
                paintHint();
                return 0;
            }
            break;
        default:
            break;
    }
    return ::DefSubclassProc(box_, message, wParam, lParam);
}

void KeyRecordBox::paintHint() {
    // The whole face, as the edit would paint it empty: its background is the one its parent
    // gives a read-only box, which tells a recording box from an idle one.
    PaintDc paint(box_);
    HDC dc = paint.get();
    if (!dc) return;
    RECT client{};
    ::GetClientRect(box_, &client);
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(box_), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box_)));
    ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    RECT area{};
    ::SendMessageW(box_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    Selection selected(dc, reinterpret_cast<HFONT>(::SendMessageW(box_, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::DrawTextW(dc, hint_.c_str(), static_cast<int>(hint_.size()), &area,
                DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
}

}  // namespace tolvane::win32
