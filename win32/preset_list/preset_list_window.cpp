#include "win32/preset_list/preset_list_window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/base/popup_menu.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

using preset_list::RowCommand;

// The layout at 96 dots per inch. The list reaches one pixel past either side of the client
// area, so its frame does not double the window's.
constexpr int kListTop = 4;
constexpr int kListHeight = 247;
constexpr int kLabelX = 2;
// The columns, left to right: the state stands beside the name, where a marked row is seen.
enum Column : int { NameColumn, StateColumn, DescriptionColumn, ColumnCount };
constexpr int kMinNameWidth = 70;
constexpr int kMaxNameWidth = 180;  // a longer name is cut; its tip shows it whole
constexpr int kMinDescriptionWidth = 150;
constexpr int kCellPadding = 14;  // the list's own margins around a cell's text

constexpr ControlEntry kControls[] = {
    {ActivePresetLabel, ControlKind::Label, L"", kLabelX, 255, PresetListWindow::kMinClientWidth - 2 * kLabelX, 16,
     SS_ENDELLIPSIS},
};

static_assert(kListTop + kListHeight < kControls[0].y);
static_assert(kControls[0].y + kControls[0].height < PresetListWindow::kClientHeight);
static_assert(kMinNameWidth + kMinDescriptionWidth < PresetListWindow::kMinClientWidth);

}  // namespace

bool PresetListWindow::createWindow() {
    // The list view's class comes from the common controls library, registered on request.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&classes);

    const std::wstring title = toWide(preset_list::kWindowTitle);
    if (!createDialog({.className = kPresetListWindowClass,
                       .title = title.c_str(),
                       .clientAt96 = {clientWidth_, kClientHeight},
                       .controls = kControls}))
        return false;
    const int dpi = controls_.dpi();

    list_ = ::CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0,
        0, handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(PresetRows)), ::GetModuleHandleW(nullptr), nullptr);
    if (!list_) return false;
    ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP,
                   LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    const std::u16string_view titles[ColumnCount] = {preset_list::kNameColumn, preset_list::kStateColumn,
                                                     preset_list::kDescriptionColumn};
    for (int i = 0; i < ColumnCount; ++i) {
        std::wstring text = toWide(titles[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        column.cx = scaleToDpi(kMinNameWidth, dpi);
        column.iSubItem = i;
        if (::SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column)) != i) return false;
    }
    placeList();
    return true;
}

void PresetListWindow::placeList() {
    const int dpi = controls_.dpi();
    RECT client{};
    ::GetClientRect(handle(), &client);
    ::SetWindowPos(list_, nullptr, -1, scaleToDpi(kListTop, dpi), client.right + 2, scaleToDpi(kListHeight, dpi),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (HWND label = controls_.control(ActivePresetLabel)) {
        RECT place{};
        ::GetWindowRect(label, &place);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        ::SetWindowPos(label, nullptr, 0, 0, client.right - 2 * place.left, place.bottom - place.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (controls_.font()) ::SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(controls_.font()), TRUE);
}

int PresetListWindow::textWidth(const std::wstring& text) const {
    return static_cast<int>(::SendMessageW(list_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void PresetListWindow::fitColumns() {
    const int dpi = controls_.dpi();
    const int padding = scaleToDpi(kCellPadding, dpi);
    // The widest text of each column, its title included.
    int wanted[ColumnCount] = {};
    wchar_t text[512] = {};
    for (int column = 0; column < ColumnCount; ++column) {
        LVCOLUMNW title{};
        title.mask = LVCF_TEXT;
        title.pszText = text;
        title.cchTextMax = 512;
        text[0] = 0;
        ::SendMessageW(list_, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&title));
        wanted[column] = textWidth(text) + padding;
    }
    const int rows = static_cast<int>(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 512;
            text[0] = 0;
            ::SendMessageW(list_, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            wanted[column] = std::max(wanted[column], textWidth(text) + padding);
        }
    // Wide enough for every mark, so a row enabled or disabled while the list shows fits too.
    for (auto state : {preset_list::PresetState::Disabled, preset_list::PresetState::Unreadable})
        wanted[StateColumn] = std::max(wanted[StateColumn], textWidth(toWide(preset_list::stateText(state))) + padding);
    const int name = std::clamp(wanted[NameColumn], scaleToDpi(kMinNameWidth, dpi), scaleToDpi(kMaxNameWidth, dpi));
    const int state = wanted[StateColumn];
    const int description = std::max(wanted[DescriptionColumn], scaleToDpi(kMinDescriptionWidth, dpi));

    // The window as wide as the columns and the list's frame and scroll bar need, within bounds.
    RECT listClient{}, listFrame{};
    ::GetClientRect(list_, &listClient);
    ::GetWindowRect(list_, &listFrame);
    const int frame = (listFrame.right - listFrame.left) - (listClient.right - listClient.left);
    const int chrome =
        frame - 2 + ::GetSystemMetrics(SM_CXVSCROLL) * ((::GetWindowLongW(list_, GWL_STYLE) & WS_VSCROLL) ? 0 : 1);
    const int needed = name + state + description + chrome;
    clientWidth_ = std::clamp(::MulDiv(needed, 96, dpi) + 1, kMinClientWidth, kMaxClientWidth);
    fitClient({clientWidth_, kClientHeight});
    placeList();

    // The description takes the room left, cut where the window is at its widest.
    ::GetClientRect(list_, &listClient);
    ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, NameColumn, name);
    ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, StateColumn, state);
    ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, DescriptionColumn,
                   std::max<int>(listClient.right - name - state, scaleToDpi(kMinDescriptionWidth, dpi) / 2));
}

void PresetListWindow::fill(const preset_list::PresetListContent& content) {
    controls_.setText(ActivePresetLabel, toWide(content.activeLabel));
    ::SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t i = 0; i < content.rows.size(); ++i) {
        const preset_list::PresetRow& row = content.rows[i];
        std::wstring name = toWide(row.name);
        std::wstring description = toWide(row.description);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = name.data();
        item.lParam = static_cast<LPARAM>(row.state);  // read back when the row is drawn
        const int index = static_cast<int>(::SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (index < 0) continue;
        item.iItem = index;
        item.iSubItem = DescriptionColumn;
        item.pszText = description.data();
        ::SendMessageW(list_, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
        setRowState(index, row.state);
    }
    fitColumns();
    if (content.activeRow >= 0) {
        LVITEMW state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list_, LVM_SETITEMSTATE, content.activeRow, reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(list_, LVM_ENSUREVISIBLE, content.activeRow, FALSE);
    }
}

void PresetListWindow::runModal(const preset_list::PresetListContent& content) {
    if (handle()) return;  // already showing
    closing_ = false;
    if (!createWindow()) {
        destroy();
        return;
    }
    fill(content);
    // Centred over the bar, or over the screen the pointer is on.
    placeByOwner(OwnerPlace::Over);
    const bool disabledOwner = owner_ && ::IsWindowEnabled(owner_);
    if (disabledOwner) ::EnableWindow(owner_, FALSE);
    showDialog(SW_SHOW, list_);
    bringToFront();

    runLoop();

    // The owner is enabled before the window goes, so the system never activates a window
    // of another program in between.
    if (disabledOwner) ::EnableWindow(owner_, TRUE);
    destroy();
    list_ = nullptr;
    closing_ = false;
    keyboard_.giveBack();
}

void PresetListWindow::runLoop() {
    MSG message{};
    while (!closing_ && handle()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // the program's own loop ends on it
            return;
        }
        if (got < 0) return;
        // Tab, Enter and Escape act as in a dialog within this window.
        if (message.hwnd && (message.hwnd == handle() || ::IsChild(handle(), message.hwnd)) &&
            ::IsDialogMessageW(handle(), &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void PresetListWindow::close() {
    closing_ = true;
    if (handle()) ::PostMessageW(handle(), WM_NULL, 0, 0);  // wakes the loop
}

int PresetListWindow::selectedRow() const {
    if (!list_) return -1;
    return static_cast<int>(::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void PresetListWindow::removeRow(int row) {
    if (list_ && row >= 0) ::SendMessageW(list_, LVM_DELETEITEM, row, 0);
}

void PresetListWindow::setRowState(int row, preset_list::PresetState state) {
    if (!list_ || row < 0) return;
    std::wstring mark = toWide(preset_list::stateText(state));
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = static_cast<LPARAM>(state);
    ::SendMessageW(list_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = StateColumn;
    item.pszText = mark.data();
    ::SendMessageW(list_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    ::SendMessageW(list_, LVM_REDRAWITEMS, row, row);
}

std::optional<RowCommand> PresetListWindow::openRowMenu(const preset_list::RowMenuState& state) {
    const PopupMenuEntry entries[] = {
        {.caption = std::u16string(preset_list::kEnableItem),
         .command = static_cast<int>(RowCommand::Enable),
         .checked = state.enableChecked,
         .enabled = state.enableEnabled},
        {.caption = std::u16string(preset_list::kFolderItem), .command = static_cast<int>(RowCommand::ShowFolder)},
        {.caption = std::u16string(preset_list::kDeleteItem),
         .command = static_cast<int>(RowCommand::Delete),
         .enabled = state.deleteEnabled},
    };
    PopupMenu menu(entries);
    const std::optional<int> chosen = menu.open(handle(), menuAt_);
    if (!chosen) return std::nullopt;
    return static_cast<RowCommand>(*chosen);
}

bool PresetListWindow::confirm(std::u16string_view question) {
    // Cancel is the default: Enter alone never deletes.
    return ::MessageBoxW(handle(), toWide(question).c_str(), toWide(preset_list::kWindowTitle).c_str(),
                         MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}

void PresetListWindow::showMessage(std::u16string_view text) {
    ::MessageBoxW(handle(), toWide(text).c_str(), toWide(preset_list::kWindowTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void PresetListWindow::onContextMenu(LPARAM at) {
    if (at == -1) {
        // From the keyboard: under the selected row, or at the list's corner without one.
        RECT place{LVIR_BOUNDS, 0, 0, 0};
        const int row = selectedRow();
        if (row < 0 || !::SendMessageW(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&place))) place = RECT{};
        menuAt_ = {place.left, place.bottom};
        ::ClientToScreen(list_, &menuAt_);
    } else {
        menuAt_ = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    }
    if (model_) model_->rowMenuRequested(selectedRow());
}

LRESULT PresetListWindow::onNotify(const NMHDR& header) {
    if (header.hwndFrom != list_) return 0;
    if (header.code == NM_CUSTOMDRAW) {
        // A preset the bar would refuse is drawn in the system's grey, beside its mark.
        const auto& draw = reinterpret_cast<const NMLVCUSTOMDRAW&>(header);
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
            static_cast<preset_list::PresetState>(draw.nmcd.lItemlParam) != preset_list::PresetState::Enabled)
            const_cast<NMLVCUSTOMDRAW&>(draw).clrText = ::GetSysColor(COLOR_GRAYTEXT);
        return CDRF_DODEFAULT;
    }
    if (header.code == LVN_ITEMACTIVATE && model_)
        model_->rowActivated(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
    return 0;
}

std::optional<LRESULT> PresetListWindow::onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) return std::nullopt;
            // Enter, which the dialog keys turn into OK: the selected row, as a double click would.
            if (LOWORD(wParam) == IDOK && model_ && ::GetFocus() == list_) model_->rowActivated(selectedRow());
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CONTEXTMENU:
            if (reinterpret_cast<HWND>(wParam) != list_) return std::nullopt;
            onContextMenu(lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

void PresetListWindow::onDpiChanged(int) { fitColumns(); }

}  // namespace tolvane::win32
