#pragma once
// Where a window of ours opens: on its owner's monitor, whole on the work area, and beside
// the owner (the bar) on the side with more room rather than over it.
#include <windows.h>

namespace tolvane::win32 {

enum class BesideOwner {
    Always,        // beside the owner, its top in line with the owner's
    WhenCovering,  // in the middle of the work area, moved aside only when it would cover the owner
};

// Moves the window (at its present size) there; without a visible owner, to the middle of the
// primary monitor's work area.
void placeBesideOwner(HWND window, HWND owner, BesideOwner when);

}  // namespace tolvane::win32
