#include "win32/item_editor/item_editor_layout.hpp"

namespace tolvane::win32::item_editor_layout {
namespace {

using editing::ActionSlot;
using enum ControlKind;

// Rows above the groups, 30 pixels apart, and a line for a hint under the name and the icon.
constexpr int kCaptionRow = 12;
constexpr int kNameProblemRow = kCaptionRow + kBoxHeight + 1;
constexpr int kHintHeight = 16;
constexpr int kTipRow = 54;
constexpr int kIconRow = 84;
constexpr int kIconNoteRow = kIconRow + kBoxHeight + 1;
constexpr int kSoundRow = 126;
constexpr int kClearWidth = 46;
constexpr int kRecordBoxX = kInnerField + 200;
constexpr int kRecordBoxWidth = kInnerRight - kRecordBoxX - kGap - kClearWidth;
constexpr int kLabelWidth = kFieldX - kMargin - 4;
constexpr int kFileBoxWidth = kRight - kPreviewSide - 8 - kBrowseWidth - kGap - kFieldX;
constexpr int kBrowseX = kFieldX + kFileBoxWidth + kGap;

constexpr ControlEntry inSlot(ActionSlot slot, ControlEntry entry) { return movedBy(entry, groupOrigin(slot)); }
constexpr int id(ActionSlot slot, SlotControl control) { return slotControlId(slot, control); }

// The focusable controls of a slot, in Tab order, laid out for a program (both buttons).
constexpr std::array<ControlEntry, 6> focusable(ActionSlot slot) {
    constexpr ArgumentRow row = argumentRow(true, true);
    return {
        inSlot(slot, {id(slot, SlotControl::ChoiceList), DropDownList, L"", kInnerField, kChoiceRow, 134, 200}),
        inSlot(slot, {id(slot, SlotControl::RecordBox), Edit, L"", kRecordBoxX, kChoiceRow, kRecordBoxWidth, kBoxHeight,
                      ES_READONLY}),
        inSlot(slot, {id(slot, SlotControl::ClearKeysButton), Button, kClearKeysCaption, kInnerRight - kClearWidth,
                      kChoiceRow - 1, kClearWidth, kButtonHeight}),
        inSlot(slot,
               {id(slot, SlotControl::ArgumentBox), Edit, L"", kInnerField, kArgumentRow, row.boxWidth, kBoxHeight}),
        inSlot(slot, {id(slot, SlotControl::BrowseButton), Button, L"浏览…", row.browseX, kArgumentRow - 1,
                      kBrowseWidth, kButtonHeight}),
        inSlot(slot, {id(slot, SlotControl::PidButton), Button, L"{pid}", row.pidX, kArgumentRow - 1, kPidWidth,
                      kButtonHeight}),
    };
}

// A slot's labels and its group box, which take no focus.
constexpr std::array<ControlEntry, 5> unfocusable(ActionSlot slot) {
    const wchar_t* caption = slot == ActionSlot::Click ? L"单击" : L"右键单击";
    constexpr int labelWidth = kInnerField - kGroupInset - 4;
    return {
        inSlot(slot,
               {id(slot, SlotControl::ChoiceLabel), Label, L"动作", kGroupInset, kChoiceRow, labelWidth, kBoxHeight}),
        inSlot(slot,
               {id(slot, SlotControl::RecordLabel), Label, L"录制按键", kInnerField + 144, kChoiceRow, 54, kBoxHeight}),
        inSlot(slot, {id(slot, SlotControl::ArgumentLabel), Label, L"内容", kGroupInset, kArgumentRow, labelWidth,
                      kBoxHeight}),
        inSlot(slot, {id(slot, SlotControl::ProblemLine), Label, L"", kInnerField, kProblemRow,
                      kInnerRight - kInnerField, 18, SS_ENDELLIPSIS}),
        inSlot(slot, {id(slot, SlotControl::Group), Group, caption, 0, 0, kGroupWidth, kGroupHeight}),
    };
}

constexpr auto kClick = focusable(ActionSlot::Click);
constexpr auto kRightClick = focusable(ActionSlot::RightClick);
constexpr auto kClickFixed = unfocusable(ActionSlot::Click);
constexpr auto kRightClickFixed = unfocusable(ActionSlot::RightClick);

constexpr ControlEntry kControls[] = {
    {CaptionBox, Edit, L"", kFieldX, kCaptionRow, kRight - kFieldX, kBoxHeight},
    {TipBox, Edit, L"", kFieldX, kTipRow, kRight - kFieldX, kBoxHeight},
    {IconBox, Edit, L"", kFieldX, kIconRow, kFileBoxWidth, kBoxHeight},
    {IconBrowseButton, Button, L"浏览…", kBrowseX, kIconRow - 1, kBrowseWidth, kButtonHeight},
    {SoundBox, Edit, L"", kFieldX, kSoundRow, kFileBoxWidth, kBoxHeight},
    {SoundBrowseButton, Button, L"浏览…", kBrowseX, kSoundRow - 1, kBrowseWidth, kButtonHeight},
    kClick[0],
    kClick[1],
    kClick[2],
    kClick[3],
    kClick[4],
    kClick[5],
    kRightClick[0],
    kRightClick[1],
    kRightClick[2],
    kRightClick[3],
    kRightClick[4],
    kRightClick[5],
    {MoveUpButton, Button, L"上移", kMargin, kButtonRow, kButtonWidth, kBottomButtonHeight},
    {MoveDownButton, Button, L"下移", kMargin + kButtonWidth + kGap, kButtonRow, kButtonWidth, kBottomButtonHeight},
    {DeleteButton, Button, L"删除", kMargin + 2 * (kButtonWidth + kGap), kButtonRow, kButtonWidth, kBottomButtonHeight},
    {ConfirmButton, DefaultButton, L"确定", kRight - 2 * kButtonWidth - kGap, kButtonRow, kButtonWidth,
     kBottomButtonHeight},
    {CancelButton, Button, L"取消", kRight - kButtonWidth, kButtonRow, kButtonWidth, kBottomButtonHeight},

    {CaptionLabel, Label, L"名称", kMargin, kCaptionRow, kLabelWidth, kBoxHeight},
    {NameProblemLine, Label, L"", kFieldX, kNameProblemRow, kRight - kFieldX, kHintHeight, SS_ENDELLIPSIS},
    {TipLabel, Label, L"提示", kMargin, kTipRow, kLabelWidth, kBoxHeight},
    {IconLabel, Label, L"图标", kMargin, kIconRow, kLabelWidth, kBoxHeight},
    // Drawn by the window: the icon at its size, centred in line with the icon's row.
    {IconPreviewImage, Label, L"", kRight - kPreviewSide, kIconRow + kBoxHeight / 2 - kPreviewSide / 2, kPreviewSide,
     kPreviewSide, SS_OWNERDRAW},
    {IconNoteLine, Label, L"", kFieldX, kIconNoteRow, kRight - kFieldX, kHintHeight, SS_ENDELLIPSIS},
    {SoundLabel, Label, L"音效", kMargin, kSoundRow, kLabelWidth, kBoxHeight},
    kClickFixed[0],
    kClickFixed[1],
    kClickFixed[2],
    kClickFixed[3],
    kClickFixed[4],
    kRightClickFixed[0],
    kRightClickFixed[1],
    kRightClickFixed[2],
    kRightClickFixed[3],
    kRightClickFixed[4],
    {EditorProblemLine, Label, L"", kMargin, kWindowProblemRow, kRight - kMargin, 20, SS_ENDELLIPSIS},
};

}  // namespace

std::span<const ControlEntry> controlTable() { return kControls; }

}  // namespace tolvane::win32::item_editor_layout
