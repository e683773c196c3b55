#pragma once
// Where a window of ours opens: on its owner's monitor, whole on the work area, and beside
// the owner (the bar) on the side with more room, or over it.
#include <windows.h>

namespace tolvane::win32 {

enum class OwnerPlace {
    Beside,              // beside the owner, its top in line with the owner's
    BesideWhenCovering,  // in the middle of the work area, moved aside only when it would cover the owner
    Over,                // centred over the owner; without one, in the middle of the pointer's monitor
};

// Moves the window (at its present size) there; without a visible owner, to the middle of the
// primary monitor's work area (of the pointer's for Over).
void placeByOwner(HWND window, HWND owner, OwnerPlace where);

}  // namespace tolvane::win32
