#pragma once
// Where the item editor's controls stand, at 96 dots per inch, and what each kind of action
// shows of its slot's controls.
#include <array>
#include <span>

#include "core/editing/action_choice.hpp"
#include "core/editing/item_editor_ports.hpp"
#include "win32/base/control_table.hpp"
#include "win32/item_editor/item_editor_window.hpp"

namespace tolvane::win32::item_editor_layout {

inline constexpr int kFontHeight = 12;  // pixels at 96 dots per inch: the layout is sized for it

// The two columns every row shares: labels from the left margin, boxes from kFieldX.
inline constexpr int kMargin = 12;
inline constexpr int kFieldX = 76;
inline constexpr int kRight = ItemEditorWindow::kClientWidth - kMargin;
inline constexpr int kBoxHeight = 22;
inline constexpr int kButtonHeight = 24;  // a pixel above and below the box beside it
inline constexpr int kBrowseWidth = 74;
inline constexpr int kPidWidth = 56;
inline constexpr int kGap = 6;  // between a box and its buttons
inline constexpr int kPreviewSide = 32;

// An action slot's group box and the rows inside it, from the group's corner.
inline constexpr int kGroupInset = 10;
inline constexpr int kGroupWidth = kRight - kMargin;
inline constexpr int kGroupHeight = 100;
inline constexpr int kChoiceRow = 20;
inline constexpr int kArgumentRow = 50;
inline constexpr int kProblemRow = 76;
inline constexpr int kInnerField = kFieldX - kMargin;  // boxes in line with those above the groups
inline constexpr int kInnerRight = kGroupWidth - kGroupInset;

[[nodiscard]] constexpr POINT groupOrigin(editing::ActionSlot slot) {
    return {kMargin, slot == editing::ActionSlot::Click ? 160 : 268};
}

// The argument row's controls, left to right, for the buttons a kind shows.
struct ArgumentRow {
    int boxWidth = 0;
    int browseX = 0;
    int pidX = 0;
};
[[nodiscard]] constexpr ArgumentRow argumentRow(bool browse, bool pid) {
    ArgumentRow row;
    int right = kInnerRight;
    if (pid) {
        row.pidX = right - kPidWidth;
        right = row.pidX - kGap;
    }
    if (browse) {
        row.browseX = right - kBrowseWidth;
        right = row.browseX - kGap;
    }
    row.boxWidth = right - kInnerField;
    return row;
}

// Which of a slot's controls a kind of action shows.
struct SlotShows {
    bool recordBox = false;  // with its "清除"
    bool argument = false;
    bool browse = false;
    bool pid = false;
};
[[nodiscard]] constexpr SlotShows slotShows(editing::ActionChoice choice) {
    using enum editing::ActionChoice;
    switch (choice) {
        case Keys:
            return {.recordBox = true, .argument = true};
        case Program:
            return {.argument = true, .browse = true, .pid = true};
        case FileOrAddress:
            return {.argument = true, .browse = true};
        case Other:
            return {.argument = true};
        default:
            return {};
    }
}

inline constexpr int kWindowProblemRow = 374;
inline constexpr int kButtonRow = 404;
inline constexpr int kButtonWidth = 76;
inline constexpr int kBottomButtonHeight = 26;

static_assert(groupOrigin(editing::ActionSlot::Click).y + kGroupHeight + 8 ==
              groupOrigin(editing::ActionSlot::RightClick).y);
static_assert(groupOrigin(editing::ActionSlot::RightClick).y + kGroupHeight < kWindowProblemRow);
static_assert(kButtonRow + kBottomButtonHeight + kMargin == ItemEditorWindow::kClientHeight);

// Every control in Tab order (the labels, groups and the preview take no focus).
[[nodiscard]] std::span<const ControlEntry> controlTable();

}  // namespace tolvane::win32::item_editor_layout
