#include "win32/base/control_table.hpp"

#include <string>

#include "win32/base/dialog_colors.hpp"
#include "win32/base/dialog_font.hpp"
#include "win32/base/dpi.hpp"

namespace tolvane::win32 {
namespace {

const wchar_t* classOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return L"STATIC";
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit:
            return L"EDIT";
        case ControlKind::Button:
        case ControlKind::DefaultButton:
        case ControlKind::CheckBox:
        case ControlKind::Group:
            return L"BUTTON";
        case ControlKind::ListBox:
            return L"LISTBOX";
        case ControlKind::DropDownList:
            return L"COMBOBOX";
    }
    return L"STATIC";
}

DWORD styleOf(ControlKind kind) {
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        case ControlKind::Label:
            // Single line, vertically centred in its box, so labels and values of different heights
            // line up. Not clipped by siblings: two overlapping labels both show their text.
            return WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
        case ControlKind::Edit:
            return common | WS_TABSTOP | ES_AUTOHSCROLL;
        case ControlKind::MultiLineEdit:
            return common | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
        case ControlKind::Button:
            return common | WS_TABSTOP | BS_PUSHBUTTON;
        case ControlKind::DefaultButton:
            return common | WS_TABSTOP | BS_DEFPUSHBUTTON;
        case ControlKind::CheckBox:
            return common | WS_TABSTOP | BS_AUTOCHECKBOX;
        case ControlKind::Group:
            return common | BS_GROUPBOX;
        case ControlKind::ListBox:
            return common | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        case ControlKind::DropDownList:
            return common | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    }
    return common;
}

DWORD exStyleOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::MultiLineEdit:
        case ControlKind::ListBox:
            return WS_EX_CLIENTEDGE;
        default:
            return 0;
    }
}

bool drawsTextOnly(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Group; }

// The vertical scroll bar shows only when the text has more lines than the box holds.
void fitScrollBar(HWND box, HFONT font) {
    ::ShowScrollBar(box, SB_VERT, FALSE);
    const auto lines = ::SendMessageW(box, EM_GETLINECOUNT, 0, 0);
    RECT area{};
    ::SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    TEXTMETRICW metrics{};
    if (WindowDc dc(box); dc) {
        Selection selected(dc.get(), font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextMetricsW(dc.get(), &metrics);
    }
    if (metrics.tmHeight > 0 && lines * metrics.tmHeight > area.bottom - area.top) ::ShowScrollBar(box, SB_VERT, TRUE);
}

}  // namespace

bool ControlSet::create(HWND parent, std::span<const ControlEntry> table, int dpi, int fontHeightAt96) {
    parent_ = parent;
    dpi_ = dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
    fontHeightAt96_ = fontHeightAt96;
    font_ = dialogFont(dpi_, fontHeightAt96_);
    controls_.clear();
    controls_.reserve(table.size());
    bool all = true;
    for (const ControlEntry& entry : table) {
        HWND window = ::CreateWindowExW(
            exStyleOf(entry.kind), classOf(entry.kind), entry.text, styleOf(entry.kind) | entry.extraStyle,
            scaleToDpi(entry.x, dpi_), scaleToDpi(entry.y, dpi_), scaleToDpi(entry.width, dpi_),
            scaleToDpi(entry.height, dpi_), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)),
            ::GetModuleHandleW(nullptr), nullptr);
        if (!window) {
            all = false;
            continue;
        }
        controls_.push_back({entry, window});
        if (font_) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        // Below every sibling and clipped by them, so it never paints over what it frames.
        if (entry.kind == ControlKind::Group)
            ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (entry.kind == ControlKind::MultiLineEdit) fitScrollBar(window, font_.get());
    }
    return all;
}

void ControlSet::place(const Made& made) const {
    const ControlEntry& entry = made.entry;
    ::SetWindowPos(made.window, nullptr, scaleToDpi(entry.x, dpi_), scaleToDpi(entry.y, dpi_),
                   scaleToDpi(entry.width, dpi_), scaleToDpi(entry.height, dpi_),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void ControlSet::setDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    // The controls take the new font before the old one is deleted.
    Font font = dialogFont(dpi_, fontHeightAt96_);
    for (const Made& made : controls_) {
        if (font) ::SendMessageW(made.window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        place(made);
        if (made.entry.kind == ControlKind::MultiLineEdit) fitScrollBar(made.window, font.get());
    }
    font_ = std::move(font);
    if (parent_) ::InvalidateRect(parent_, nullptr, TRUE);
}

HWND ControlSet::control(int id) const noexcept {
    for (const Made& made : controls_)
        if (made.entry.id == id && id != 0) return made.window;
    return nullptr;
}

const ControlSet::Made* ControlSet::find(HWND window) const noexcept {
    for (const Made& made : controls_)
        if (made.window == window) return &made;
    return nullptr;
}

void ControlSet::setText(int id, std::wstring_view text) {
    HWND window = control(id);
    if (!window) return;
    ::SetWindowTextW(window, std::wstring(text).c_str());
    const Made* made = find(window);
    if (made && made->entry.kind == ControlKind::MultiLineEdit) fitScrollBar(window, font_.get());
    if (made && drawsTextOnly(made->entry.kind) && parent_) {
        RECT place{};
        ::GetWindowRect(window, &place);
        ::MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&place), 2);
        ::RedrawWindow(parent_, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

std::optional<LRESULT> ControlSet::colors(UINT message, WPARAM wParam, LPARAM lParam) const noexcept {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return std::nullopt;
    const Made* made = find(reinterpret_cast<HWND>(lParam));
    if (!made || !drawsTextOnly(made->entry.kind)) return std::nullopt;
    return textOnlyColors(reinterpret_cast<HDC>(wParam));
}

std::optional<LRESULT> ControlSet::answer(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        moveToSuggestedFrame(parent_, lParam);
        setDpi(HIWORD(wParam));
        return 0;
    }
    return colors(message, wParam, lParam);
}

}  // namespace tolvane::win32
