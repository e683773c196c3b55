#include "win32/item_editor/item_editor_window.hpp"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "win32/base/label_names.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_text.hpp"
#include "win32/item_editor/item_editor_layout.hpp"

namespace tolvane::win32 {
namespace {

using editing::ActionChoice;
using editing::ActionSlot;
using editing::FileChoice;
namespace layout = item_editor_layout;

constexpr COLORREF kProblemColor = RGB(0xC0, 0x00, 0x00);
constexpr ActionSlot kSlots[] = {ActionSlot::Click, ActionSlot::RightClick};
constexpr ActionChoice kChoices[] = {
    ActionChoice::None,          ActionChoice::Keys,          ActionChoice::Program,
    ActionChoice::FileOrAddress, ActionChoice::WindowTopmost, ActionChoice::WindowOpacity,
    ActionChoice::MiniMode,      ActionChoice::Exit,          ActionChoice::Other,
};

int slotIndex(ActionSlot slot) { return slot == ActionSlot::Click ? 0 : 1; }

// The file types the chooser offers, as its filter: pairs of a name and patterns, each ended by a null.
std::wstring filterOf(FileChoice choice) {
    using namespace std::string_literals;
    const std::wstring all = L"所有文件 (*.*)\0*.*\0"s;
    switch (choice) {
        case FileChoice::Icon:
            return L"图片 (*.png;*.ico;*.bmp;*.jpg;*.jpeg;*.gif)\0*.png;*.ico;*.bmp;*.jpg;*.jpeg;*.gif\0"s + all;
        case FileChoice::Sound:
            return L"声音 (*.wav;*.mp3)\0*.wav;*.mp3\0"s + all;
        case FileChoice::Program:
            return L"程序 (*.exe;*.bat;*.cmd)\0*.exe;*.bat;*.cmd\0"s + all;
        case FileChoice::File:
            return all;
    }
    return all;
}

}  // namespace

ItemEditorWindow::~ItemEditorWindow() {
    // Now, while the recording boxes that watch two of its children still live.
    destroy();
}

bool ItemEditorWindow::create() {
    writing_ = true;
    const bool made = createDialog({.className = kItemEditorWindowClass,
                                    .title = kItemEditorItemTitle,
                                    .instance = instance_,
                                    .clientAt96 = {kClientWidth, kClientHeight},
                                    .controls = layout::controlTable(),
                                    .fontHeightAt96 = layout::kFontHeight});
    writing_ = false;
    if (!made) return false;
    for (const int box : {CaptionBox, TipBox, IconBox, SoundBox})
        if (!nameByLabelBeside(control(box))) return false;
    for (ActionSlot slot : kSlots) {
        for (SlotControl box : {SlotControl::ChoiceList, SlotControl::RecordBox, SlotControl::ArgumentBox})
            if (!nameByLabelBeside(slotControl(slot, box))) return false;
        HWND list = slotControl(slot, SlotControl::ChoiceList);
        for (ActionChoice choice : kChoices)
            ::SendMessageW(list, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(toWide(editing::actionChoiceCaption(choice)).c_str()));
        if (!recordBoxes_[slotIndex(slot)].attach(slotControl(slot, SlotControl::RecordBox), *this, kKeyRecordHint))
            return false;
    }
    return true;
}

void ItemEditorWindow::show(const editing::ItemEditorContent& content) {
    if (!handle()) {
        if (!create()) {
            destroy();
            return;
        }
        placeByOwner(OwnerPlace::Beside);
    }
    ::SetWindowTextW(handle(), content.isGroup ? kItemEditorGroupTitle : kItemEditorItemTitle);
    writing_ = true;
    setText(CaptionBox, content.caption);
    setText(TipBox, content.tip);
    setText(SoundBox, content.sound);
    fillSlot(ActionSlot::Click, content.click);
    fillSlot(ActionSlot::RightClick, content.rclick);
    writing_ = false;
    iconSide_ = content.iconSide;
    setIcon(content.icon, content.iconPreview, content.iconNote);
    for (ActionSlot slot : kSlots) {
        setRecordedKeys(slot, {});
        showActionProblem(slot, {});
    }
    showProblem({});
    showNameProblem({});
    setMoveEnabled(content.canMoveUp, content.canMoveDown);

    showDialog(SW_SHOW, control(CaptionBox));
    ::SendMessageW(control(CaptionBox), EM_SETSEL, 0, -1);
    bringToFront();
}

void ItemEditorWindow::fillSlot(ActionSlot slot, const editing::ActionDraft& draft) {
    const auto at = std::find(std::begin(kChoices), std::end(kChoices), draft.choice);
    ::SendMessageW(slotControl(slot, SlotControl::ChoiceList), CB_SETCURSEL, at - std::begin(kChoices), 0);
    setText(slotControlId(slot, SlotControl::ArgumentBox), draft.argument);
    showSlotControls(slot);
}

void ItemEditorWindow::showSlotControls(ActionSlot slot) {
    const layout::SlotShows shows = layout::slotShows(choiceOf(slot));
    const struct {
        SlotControl control;
        bool shown;
    } controls[] = {
        {SlotControl::RecordLabel, shows.recordBox},
        {SlotControl::RecordBox, shows.recordBox},
        {SlotControl::ClearKeysButton, shows.recordBox},
        {SlotControl::ArgumentLabel, shows.argument},
        {SlotControl::ArgumentBox, shows.argument},
        {SlotControl::BrowseButton, shows.browse},
        {SlotControl::PidButton, shows.pid},
    };
    HWND focus = ::GetFocus();
    bool focusHidden = false;
    for (const auto& [which, shown] : controls) {
        HWND window = slotControl(slot, which);
        if (!shown && window == focus) focusHidden = true;
        ::ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
    }
    placeArgumentRow(slot);
    // A hidden control keeps no focus: it goes to the slot's list, which is always there.
    if (focusHidden) ::SetFocus(slotControl(slot, SlotControl::ChoiceList));
}

void ItemEditorWindow::placeArgumentRow(ActionSlot slot) {
    // The box takes the room of the buttons the kind does not show.
    const layout::SlotShows shows = layout::slotShows(choiceOf(slot));
    const layout::ArgumentRow row = layout::argumentRow(shows.browse, shows.pid);
    const POINT origin = layout::groupOrigin(slot);
    const int dpi = controls_.dpi();
    const auto place = [&](SlotControl which, int x, int y, int width, int height) {
        ::SetWindowPos(slotControl(slot, which), nullptr, scaleToDpi(origin.x + x, dpi), scaleToDpi(origin.y + y, dpi),
                       scaleToDpi(width, dpi), scaleToDpi(height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(SlotControl::ArgumentBox, layout::kInnerField, layout::kArgumentRow, row.boxWidth, layout::kBoxHeight);
    if (shows.browse)
        place(SlotControl::BrowseButton, row.browseX, layout::kArgumentRow - 1, layout::kBrowseWidth,
              layout::kButtonHeight);
}

void ItemEditorWindow::setText(int id, std::u16string_view text) { controls_.setText(id, toWide(text)); }

void ItemEditorWindow::setIcon(std::u16string_view icon, std::u16string_view previewPath, std::u16string_view note) {
    writing_ = true;
    setText(IconBox, icon);
    writing_ = false;
    setText(IconNoteLine, note);
    loadPreview(previewPath);
}

void ItemEditorWindow::loadPreview(std::u16string_view path) {
    const std::u16string kept(path);  // the preview may hold the path given
    // As large as the bar draws the icon, as far as the preview's box holds it.
    const int side = iconSide_ > 0 ? std::min(iconSide_, layout::kPreviewSide) : layout::kPreviewSide;
    preview_.load(kept, scaleToDpi(side, controls_.dpi()));
    if (HWND image = control(IconPreviewImage)) ::InvalidateRect(image, nullptr, FALSE);
}

void ItemEditorWindow::setSound(std::u16string_view sound) {
    writing_ = true;
    setText(SoundBox, sound);
    writing_ = false;
}

void ItemEditorWindow::setArgument(ActionSlot slot, std::u16string_view text) {
    HWND box = slotControl(slot, SlotControl::ArgumentBox);
    if (!box) return;
    // The window's own text: the model knows it already.
    writing_ = true;
    setText(slotControlId(slot, SlotControl::ArgumentBox), text);
    writing_ = false;
    const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(box));
    ::SendMessageW(box, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void ItemEditorWindow::setRecordedKeys(ActionSlot slot, std::u16string_view readable) {
    HWND box = slotControl(slot, SlotControl::RecordBox);
    if (!box) return;
    setText(slotControlId(slot, SlotControl::RecordBox), readable);
    const auto end = static_cast<WPARAM>(readable.size());
    ::SendMessageW(box, EM_SETSEL, end, static_cast<LPARAM>(end));  // the caret after the last key
    ::InvalidateRect(box, nullptr, TRUE);                           // the hint goes or comes back
}

void ItemEditorWindow::showActionProblem(ActionSlot slot, std::u16string_view text) {
    setText(slotControlId(slot, SlotControl::ProblemLine), text);
}

void ItemEditorWindow::showProblem(std::u16string_view text) { setText(EditorProblemLine, text); }

void ItemEditorWindow::showNameProblem(std::u16string_view text) { setText(NameProblemLine, text); }

void ItemEditorWindow::setMoveEnabled(bool up, bool down) {
    HWND focus = ::GetFocus();
    for (const auto& [id, enabled] : {std::pair{MoveUpButton, up}, std::pair{MoveDownButton, down}}) {
        HWND button = control(id);
        if (!button) continue;
        // A disabled button drops the focus; the next control takes it, as in a dialog.
        if (!enabled && button == focus) ::SetFocus(::GetNextDlgTabItem(handle(), button, FALSE));
        ::EnableWindow(button, enabled);
    }
}

bool ItemEditorWindow::askYesNo(std::u16string_view question) {
    return ::MessageBoxW(handle() ? handle() : owner_, toWide(question).c_str(), L"Tolvane",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::optional<std::u16string> ItemEditorWindow::chooseFile(FileChoice choice, std::u16string_view startFolder) {
    const std::wstring filter = filterOf(choice);
    const std::wstring folder = toWide(startFolder);
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = handle() ? handle() : owner_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    return fromWide(path.data());
}

ActionChoice ItemEditorWindow::choiceOf(ActionSlot slot) const {
    const auto index = ::SendMessageW(slotControl(slot, SlotControl::ChoiceList), CB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(std::size(kChoices))) return ActionChoice::None;
    return kChoices[index];
}

editing::ActionDraft ItemEditorWindow::draftOf(ActionSlot slot) const {
    return {choiceOf(slot), textOf(slotControl(slot, SlotControl::ArgumentBox))};
}

editing::ItemEditorInput ItemEditorWindow::input() const {
    return {
        .caption = textOf(control(CaptionBox)),
        .tip = textOf(control(TipBox)),
        .icon = textOf(control(IconBox)),
        .sound = textOf(control(SoundBox)),
        .click = draftOf(ActionSlot::Click),
        .rclick = draftOf(ActionSlot::RightClick),
    };
}

void ItemEditorWindow::reportArgument(ActionSlot slot) {
    if (events_ && !writing_) events_->argumentChanged(slot, draftOf(slot));
}

void ItemEditorWindow::insertPid(ActionSlot slot) {
    HWND box = slotControl(slot, SlotControl::ArgumentBox);
    if (!box) return;
    // At the caret, or over the selection, as typing would; the box reports the change. Right
    // after a program's name it goes in as the program's own argument, after a blank.
    DWORD start = 0;
    ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const std::u16string text = textOf(box);
    const bool afterWord = start > 0 && start <= text.size() && text[start - 1] != u' ';
    ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(afterWord ? L" {pid}" : L"{pid}"));
    ::SetFocus(box);
}

std::optional<ActionSlot> ItemEditorWindow::slotOfRecordBox(HWND box) const noexcept {
    for (ActionSlot slot : kSlots)
        if (box && slotControl(slot, SlotControl::RecordBox) == box) return slot;
    return std::nullopt;
}

void ItemEditorWindow::recordingStarted(HWND box) {
    if (const auto slot = slotOfRecordBox(box); slot && events_) events_->recordingStarted(*slot);
}

void ItemEditorWindow::keyRecorded(HWND box, editing::RecordedKeyEvent event) {
    if (const auto slot = slotOfRecordBox(box); slot && events_) events_->keyEvent(*slot, event);
}

void ItemEditorWindow::onCommand(int id, int code) {
    if (!events_) return;
    switch (id) {
        case IDOK:  // Enter outside a button: as "确定"
        case ConfirmButton:
            if (code == BN_CLICKED) events_->okClicked(input());
            return;
        case CancelButton:
            if (code == BN_CLICKED) events_->cancelClicked();
            return;
        case DeleteButton:
            if (code == BN_CLICKED) events_->deleteClicked();
            return;
        case MoveUpButton:
        case MoveDownButton:
            if (code == BN_CLICKED)
                events_->moveClicked(id == MoveUpButton ? editing::MoveDirection::Up : editing::MoveDirection::Down);
            return;
        case CaptionBox:
            if (code == EN_CHANGE && !writing_) events_->captionChanged(textOf(control(CaptionBox)));
            return;
        case IconBrowseButton:
        case SoundBrowseButton:
            if (code == BN_CLICKED)
                events_->chooseClicked(id == IconBrowseButton ? FileChoice::Icon : FileChoice::Sound,
                                       ActionSlot::Click);
            return;
        default:
            break;
    }
    for (ActionSlot slot : kSlots) {
        if (id == slotControlId(slot, SlotControl::ChoiceList) && code == CBN_SELCHANGE) {
            showSlotControls(slot);
            reportArgument(slot);
        } else if (id == slotControlId(slot, SlotControl::ArgumentBox) && code == EN_CHANGE) {
            reportArgument(slot);
        } else if (id == slotControlId(slot, SlotControl::BrowseButton) && code == BN_CLICKED) {
            events_->chooseClicked(choiceOf(slot) == ActionChoice::Program ? FileChoice::Program : FileChoice::File,
                                   slot);
        } else if (id == slotControlId(slot, SlotControl::PidButton) && code == BN_CLICKED) {
            insertPid(slot);
        } else if (id == slotControlId(slot, SlotControl::ClearKeysButton) && code == BN_CLICKED) {
            events_->clearKeysClicked(slot);
            // Back in the box, the next keys are recorded at once.
            ::SetFocus(slotControl(slot, SlotControl::RecordBox));
        }
    }
}

std::optional<LRESULT> ItemEditorWindow::onColors(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CTLCOLORSTATIC) return std::nullopt;
    auto control = reinterpret_cast<HWND>(lParam);
    auto dc = reinterpret_cast<HDC>(wParam);
    const int id = ::GetDlgCtrlID(control);
    if (id == EditorProblemLine || id == NameProblemLine ||
        id == slotControlId(ActionSlot::Click, SlotControl::ProblemLine) ||
        id == slotControlId(ActionSlot::RightClick, SlotControl::ProblemLine)) {
        ::SetTextColor(dc, kProblemColor);
        return textOnlyColors(dc);
    }
    // The recording box is read-only for the edit control, not for the user: it looks like
    // every box that takes input, with the focus or without.
    if (slotOfRecordBox(control)) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    }
    return std::nullopt;
}

void ItemEditorWindow::onDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IconPreviewImage) return;
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    preview_.draw(item.hDC, item.rcItem);
}

std::optional<LRESULT> ItemEditorWindow::onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> colored = onColors(message, wParam, lParam)) return colored;
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM:
            onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            return std::nullopt;
    }
}

void ItemEditorWindow::onDpiChanged(int) {
    for (ActionSlot slot : kSlots) placeArgumentRow(slot);
    loadPreview(std::u16string(preview_.path()));
}

void ItemEditorWindow::onDestroying() {
    // "确定" or "取消" through the model, Escape, the close button, or the bar going away.
    if (events_) events_->closing();
}

}  // namespace tolvane::win32
