#pragma once
// The keyboard given back when a window of ours closes: the system would hand it to the
// closed window's owner, the bar, where typing reaches nothing. The window of another
// program that had it when ours opened (the application the bar follows) gets it back.
#include <windows.h>

namespace tolvane::win32 {

class KeyboardReturn {
public:
    // Remembers the foreground window when it is another program's; otherwise nothing.
    void remember() noexcept;
    // Gives the keyboard back to the remembered window while one of ours has it (or none
    // does), never taking it from a program the user went to meanwhile; then forgets it.
    void giveBack() noexcept;

private:
    HWND window_ = nullptr;
};

}  // namespace tolvane::win32
