#pragma once
// The program's one message loop, and the windows it gives dialog keys to.
#include <windows.h>

namespace tolvane::win32 {

// Tab, Enter and Escape in the window and its controls navigate as in a dialog.
void routeDialogKeys(HWND window, bool route) noexcept;

// Runs until WM_QUIT; returns its exit code.
int runMessageLoop() noexcept;

}  // namespace tolvane::win32
