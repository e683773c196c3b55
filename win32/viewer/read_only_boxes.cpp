#include "win32/viewer/read_only_boxes.hpp"

#include <commctrl.h>

#include <string>

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {
namespace {

constexpr UINT_PTR kDialogKeysSubclass = 1;
constexpr UINT_PTR kPathSubclass = 2;

LRESULT CALLBACK dialogKeysProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(box, &dialogKeysProcedure, kDialogKeysSubclass);
    LRESULT result = ::DefSubclassProc(box, message, wParam, lParam);
    if (message == WM_GETDLGCODE) result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    return result;
}

void paintPath(HWND box) {
    PaintDc dc(box);
    if (!dc.get()) return;
    // Coloured as the parent colours the box itself: read-only boxes ask as static controls do.
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        ::GetParent(box), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(box)));
    RECT client{};
    ::GetClientRect(box, &client);
    ::FillRect(dc.get(), &client, brush ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    RECT area{};
    ::SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(box, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc.get(), TRANSPARENT);
    ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &area,
                DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX | DT_PATH_ELLIPSIS);
}

LRESULT CALLBACK pathProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(box, &pathProcedure, kPathSubclass);
            break;
        case WM_PAINT:
            if (::GetFocus() == box) break;
            paintPath(box);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            // The box changes between the drawn path and the edit control's own text.
            LRESULT result = ::DefSubclassProc(box, message, wParam, lParam);
            ::InvalidateRect(box, nullptr, TRUE);
            return result;
        }
        default:
            break;
    }
    return ::DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

bool letDialogKeysLeave(HWND box) noexcept {
    return box && ::SetWindowSubclass(box, &dialogKeysProcedure, kDialogKeysSubclass, 0);
}

bool ellipsizePathWhileIdle(HWND box) noexcept {
    if (!box || !::SetWindowSubclass(box, &pathProcedure, kPathSubclass, 0)) return false;
    ::InvalidateRect(box, nullptr, TRUE);
    return true;
}

}  // namespace tolvane::win32
