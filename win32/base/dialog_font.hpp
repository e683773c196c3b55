#pragma once
// The font our windows' controls use: the system's message font, the one its own
// dialogs show, made for the resolution of the window that uses it.
#include <windows.h>

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

// The message font's description at dpi. heightAt96 > 0 replaces the system's size with that
// pixel height at 96 dots per inch, for a layout drawn around one text height.
[[nodiscard]] LOGFONTW dialogFontFace(int dpi, int heightAt96 = 0) noexcept;

// The font itself; empty only when the system has no font left to give.
[[nodiscard]] Font dialogFont(int dpi, int heightAt96 = 0) noexcept;

}  // namespace tolvane::win32
