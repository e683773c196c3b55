#pragma once
// The menu's look: quiet neutral headers with a soft vertical gradient, a blue accent
// for the open group and for highlights. Colours are COLORREF values; lengths are
// pixels at 96 dots per inch.
#include <windows.h>

namespace tolvane::win32::menu_theme {

struct Gradient {
    COLORREF top;
    COLORREF bottom;
};

inline constexpr Gradient kHeaderNormal{RGB(0xFB, 0xFB, 0xFC), RGB(0xE9, 0xEB, 0xEF)};
inline constexpr Gradient kHeaderHot{RGB(0xFF, 0xFF, 0xFF), RGB(0xE6, 0xEF, 0xFB)};
inline constexpr Gradient kHeaderPressed{RGB(0xD7, 0xDF, 0xEA), RGB(0xE4, 0xE9, 0xF0)};
inline constexpr Gradient kHeaderOpen{RGB(0xF4, 0xF8, 0xFE), RGB(0xDD, 0xE8, 0xF7)};
inline constexpr COLORREF kHeaderTopEdge = RGB(0xDF, 0xE2, 0xE7);    // parts a header from the white area above
inline constexpr COLORREF kHeaderHighlight = RGB(0xFF, 0xFF, 0xFF);  // below the top edge, catching the light
inline constexpr COLORREF kHeaderSeparator = RGB(0xC6, 0xCB, 0xD3);  // the bottom edge
inline constexpr COLORREF kAccent = RGB(0x2F, 0x7C, 0xE8);
inline constexpr int kAccentWidth = 3;  // the open group's mark along its header's left edge

inline constexpr COLORREF kItemHotFill = RGB(0xE8, 0xF1, 0xFD);
inline constexpr COLORREF kItemHotBorder = RGB(0xB9, 0xD3, 0xF6);
inline constexpr COLORREF kItemPressedFill = RGB(0xD0, 0xE2, 0xFA);
inline constexpr COLORREF kItemPressedBorder = RGB(0x8F, 0xB7, 0xEE);
inline constexpr int kItemInset = 2;   // the highlight stands this far inside the row
inline constexpr int kItemRadius = 4;  // corner radius of the highlight

inline constexpr COLORREF kScrollFill = RGB(0xF3, 0xF4, 0xF6);
inline constexpr COLORREF kScrollHotFill = RGB(0xE3, 0xEE, 0xFC);
inline constexpr COLORREF kScrollPressedFill = RGB(0xCC, 0xDF, 0xF8);
inline constexpr COLORREF kScrollEdge = RGB(0xDD, 0xE0, 0xE5);
inline constexpr COLORREF kArrow = RGB(0x4A, 0x52, 0x5C);
inline constexpr COLORREF kArrowDisabled = RGB(0xC3, 0xC7, 0xCD);
inline constexpr int kArrowWidth = 9;

}  // namespace tolvane::win32::menu_theme
