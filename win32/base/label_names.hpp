#pragma once
// Accessible names of a dialog's boxes. Screen readers and automation name an edit box or a
// list by the label just before it in the window order; our dialogs create their focusable
// controls first (that order is the tab order) and their labels after them.
#include <windows.h>

namespace tolvane::win32 {

// Moves the label on the box's row, left of it, to just before the box in the window order,
// so the box is read by that label's text. Tab order is kept: labels take no focus. False when
// the row has no label left of the box, or it could not be moved.
[[nodiscard]] bool nameByLabelBeside(HWND box) noexcept;

}  // namespace tolvane::win32
