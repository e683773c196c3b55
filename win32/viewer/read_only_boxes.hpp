#pragma once
// How the viewer's read-only edit boxes behave beyond a plain edit control.
#include <windows.h>

namespace tolvane::win32 {

// A multi-line box asks the dialog keys for Tab, Enter and Escape, so the focus would stay in
// it; a box that only shows text lets them move on and close the window as elsewhere.
// False when the box could not be changed.
[[nodiscard]] bool letDialogKeysLeave(HWND box) noexcept;

// While the box does not have the focus its path is drawn whole where it fits and with an
// ellipsis in its middle where it does not; with the focus the full text is there to select
// and copy. False when the box could not be changed.
[[nodiscard]] bool ellipsizePathWhileIdle(HWND box) noexcept;

}  // namespace tolvane::win32
