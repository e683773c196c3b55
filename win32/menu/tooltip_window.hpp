#pragma once
// The menu's tooltip: a borderless pop-up that draws the tip's styled runs and line
// breaks in its own colours, sized to the text, next to the pointer. It never takes
// the activation or the mouse from the window below it.
#include <windows.h>

#include <string>
#include <vector>

#include "core/menu/menu_ports.hpp"
#include "win32/base/window.hpp"
#include "win32/menu/back_buffer.hpp"
#include "win32/menu/menu_font_cache.hpp"

namespace tolvane::win32 {

inline constexpr wchar_t kTooltipWindowClass[] = L"TolvaneMenuTip";

class TooltipWindow final : public menu::TooltipPort, public Window<TooltipWindow> {
public:
    static constexpr int kPadding = 6;  // around the text, at 96 dots per inch
    static constexpr int kGap = 4;      // between the tip and what it belongs to

    // Tips name points in the anchor window's client coordinates; the tip window is made on first show.
    explicit TooltipWindow(HWND anchor = nullptr, int dpi = USER_DEFAULT_SCREEN_DPI);

    void setAnchor(HWND anchor) noexcept { anchor_ = anchor; }
    void setDpi(int dpi);

    void show(const menu::TipContent& tip, menu::Point pointer, const menu::Rect& target) override;
    void hide() override;
    [[nodiscard]] bool shown() const noexcept { return handle() && ::IsWindowVisible(handle()); }

    // The system's tooltip colours, used where the tip names none.
    [[nodiscard]] static COLORREF defaultBackColor() noexcept;
    [[nodiscard]] static COLORREF defaultTextColor() noexcept;
    [[nodiscard]] static COLORREF defaultBorderColor() noexcept;

private:
    friend class Window<TooltipWindow>;
    struct PlacedRun {
        std::wstring text;
        menu::MenuFont font;
        COLORREF color;
        POINT at;  // top-left, relative to the text's origin
    };

    [[nodiscard]] bool ensureWindow();
    [[nodiscard]] SIZE layOut(const menu::TipContent& tip);
    void paint(HDC dc, const RECT& client);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND anchor_;
    MenuFontCache fonts_;
    menu::MenuFont baseFont_;
    BackBuffer buffer_;
    std::vector<PlacedRun> runs_;
    COLORREF back_ = 0;
    COLORREF border_ = 0;
};

}  // namespace tolvane::win32
