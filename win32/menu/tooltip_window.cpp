#include "win32/menu/tooltip_window.hpp"

#include <algorithm>

#include "win32/base/dpi.hpp"
#include "win32/base/gdi.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/menu/tip_placement.hpp"

namespace tolvane::win32 {
namespace {

constexpr int kPaddingX = TooltipWindow::kPadding + 1;  // text needs a little more room beside it than above
constexpr int kPaddingY = TooltipWindow::kPadding - 2;
constexpr int kMinimumPoints = 9;

// The system's tooltip font as a font value, so it is made at the tip's resolution.
menu::MenuFont systemTipFont() {
    menu::MenuFont font;
    font.sizePoints = kMinimumPoints;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return font;
    font.face = fromWide(metrics.lfStatusFont.lfFaceName);
    const int systemDpi = windowDpi(nullptr);  // the metrics are given at the system's resolution
    if (metrics.lfStatusFont.lfHeight < 0 && systemDpi > 0)
        font.sizePoints = std::max(kMinimumPoints, ::MulDiv(-metrics.lfStatusFont.lfHeight, 72, systemDpi));
    return font;
}

COLORREF mix(COLORREF a, COLORREF b, int weightOfA) {
    auto channel = [&](int x, int y) { return (x * weightOfA + y * (255 - weightOfA) + 127) / 255; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

RECT workAreaAt(POINT point) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace

TooltipWindow::TooltipWindow(HWND anchor, int dpi) : anchor_(anchor), fonts_(dpi), baseFont_(systemTipFont()) {}

COLORREF TooltipWindow::defaultBackColor() noexcept { return ::GetSysColor(COLOR_INFOBK); }

COLORREF TooltipWindow::defaultTextColor() noexcept { return ::GetSysColor(COLOR_INFOTEXT); }

COLORREF TooltipWindow::defaultBorderColor() noexcept {
    // Halfway between text and face: a frame that is seen without shouting.
    return mix(defaultTextColor(), defaultBackColor(), 120);
}

void TooltipWindow::setDpi(int dpi) { fonts_.setDpi(dpi); }

bool TooltipWindow::ensureWindow() {
    if (handle()) return true;
    WindowArgs args;
    args.style = WS_POPUP;
    args.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    args.x = args.y = 0;
    args.width = args.height = 1;
    args.parent = anchor_ ? ::GetAncestor(anchor_, GA_ROOT) : nullptr;  // hidden and shown with the bar
    return create({.name = kTooltipWindowClass, .style = CS_DROPSHADOW, .cursor = nullptr}, args);
}

SIZE TooltipWindow::layOut(const menu::TipContent& tip) {
    runs_.clear();
    MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return SIZE{0, 0};
    TEXTMETRICW base{};
    {
        Selection font(dc.get(), fonts_.get(baseFont_));
        ::GetTextMetricsW(dc.get(), &base);
    }
    std::vector<int> ascents;  // of each placed run
    int x = 0, lineTop = 0, width = 0, contentBottom = 0;
    int ascent = 0, descent = 0;
    std::size_t lineStart = 0;
    // Runs of one line share a baseline; an empty line is as tall as one of the tip's own font.
    auto endLine = [&] {
        const bool empty = runs_.size() == lineStart;
        if (empty) {
            ascent = base.tmAscent;
            descent = base.tmDescent;
        }
        for (std::size_t i = lineStart; i < runs_.size(); ++i) runs_[i].at.y = lineTop + ascent - ascents[i];
        lineTop += ascent + descent;
        if (!empty) contentBottom = lineTop;  // breaks at the end add no empty lines
        width = std::max(width, x);
        x = ascent = descent = 0;
        lineStart = runs_.size();
    };
    for (const menu::TipRun& run : tip.runs) {
        for (int i = 0; i < run.lineBreaksBefore; ++i) endLine();
        menu::MenuFont font = baseFont_;
        font.bold = run.bold;
        font.italic = run.italic;
        font.underline = run.underline;
        font.strikeOut = run.strikeOut;
        const COLORREF color = run.color ? static_cast<COLORREF>(*run.color) : defaultTextColor();
        // Line ends written into the text itself break the line too.
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = std::min(run.text.find(u'\n', start), run.text.size());
            std::wstring piece = toWide(std::u16string_view(run.text).substr(start, end - start));
            std::erase(piece, L'\r');
            if (!piece.empty()) {
                Selection selected(dc.get(), fonts_.get(font));
                TEXTMETRICW metrics{};
                SIZE extent{};
                ::GetTextMetricsW(dc.get(), &metrics);
                ::GetTextExtentPoint32W(dc.get(), piece.c_str(), static_cast<int>(piece.size()), &extent);
                runs_.push_back(PlacedRun{std::move(piece), font, color, POINT{x, 0}});
                ascents.push_back(metrics.tmAscent);
                x += extent.cx;
                ascent = std::max<int>(ascent, metrics.tmAscent);
                descent = std::max<int>(descent, metrics.tmDescent);
            }
            if (end == run.text.size()) break;
            endLine();
            start = end + 1;
        }
    }
    endLine();
    return runs_.empty() ? SIZE{0, 0} : SIZE{width, contentBottom};
}

void TooltipWindow::show(const menu::TipContent& tip, menu::Point pointer, const menu::Rect& target) {
    if (!ensureWindow()) return;
    const SIZE text = layOut(tip);
    if (text.cx <= 0 || text.cy <= 0) {
        hide();
        return;
    }
    back_ = tip.backColor ? static_cast<COLORREF>(*tip.backColor) : defaultBackColor();
    border_ = tip.borderColor ? static_cast<COLORREF>(*tip.borderColor) : defaultBorderColor();

    const int dpi = fonts_.dpi();
    const int frame = ::MulDiv(1, dpi, USER_DEFAULT_SCREEN_DPI);
    POINT pointerOnScreen{pointer.x, pointer.y};
    POINT corners[2] = {{target.left, target.top}, {target.right(), target.bottom()}};
    if (anchor_) {
        ::ClientToScreen(anchor_, &pointerOnScreen);
        ::MapWindowPoints(anchor_, nullptr, corners, 2);
    }
    const RECT work = workAreaAt(pointerOnScreen);
    const menu::Rect workArea{work.left, work.top, work.right - work.left, work.bottom - work.top};
    // A tip larger than the screen is cut there.
    const menu::Size size{
        std::min<int>(workArea.width, text.cx + 2 * (frame + ::MulDiv(kPaddingX, dpi, USER_DEFAULT_SCREEN_DPI))),
        std::min<int>(workArea.height, text.cy + 2 * (frame + ::MulDiv(kPaddingY, dpi, USER_DEFAULT_SCREEN_DPI)))};
    const menu::Rect targetOnScreen{corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                                    corners[1].y - corners[0].y};
    const menu::Point at = placeTip(size, {pointerOnScreen.x, pointerOnScreen.y}, targetOnScreen, workArea,
                                    ::MulDiv(kGap, dpi, USER_DEFAULT_SCREEN_DPI));
    ::SetWindowPos(handle(), HWND_TOPMOST, at.x, at.y, size.width, size.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(handle(), nullptr, FALSE);
}

void TooltipWindow::hide() {
    if (handle()) ::ShowWindow(handle(), SW_HIDE);
}

void TooltipWindow::paint(HDC dc, const RECT& client) {
    ::SetDCBrushColor(dc, back_);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    const int dpi = fonts_.dpi();
    const int frame = ::MulDiv(1, dpi, USER_DEFAULT_SCREEN_DPI);
    ::SetDCBrushColor(dc, border_);
    const auto brush = static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    const RECT edges[4] = {{client.left, client.top, client.right, client.top + frame},
                           {client.left, client.bottom - frame, client.right, client.bottom},
                           {client.left, client.top, client.left + frame, client.bottom},
                           {client.right - frame, client.top, client.right, client.bottom}};
    for (const RECT& edge : edges) ::FillRect(dc, &edge, brush);

    const int originX = frame + ::MulDiv(kPaddingX, dpi, USER_DEFAULT_SCREEN_DPI);
    const int originY = frame + ::MulDiv(kPaddingY, dpi, USER_DEFAULT_SCREEN_DPI);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, client.left + frame, client.top + frame, client.right - frame, client.bottom - frame);
    ::SetBkMode(dc, TRANSPARENT);
    for (const PlacedRun& run : runs_) {
        Selection font(dc, fonts_.get(run.font));
        ::SetTextColor(dc, run.color);
        RECT place{originX + run.at.x, originY + run.at.y, client.right, client.bottom};
        ::DrawTextW(dc, run.text.c_str(), static_cast<int>(run.text.size()), &place,
                    DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    ::RestoreDC(dc, saved);
}

LRESULT TooltipWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PaintDc paintDc(handle());
            RECT client{};
            ::GetClientRect(handle(), &client);
            HDC buffer = buffer_.prepare(paintDc.get(), client.right, client.bottom);
            paint(buffer ? buffer : paintDc.get(), client);
            if (buffer) ::BitBlt(paintDc.get(), 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;  // the mouse belongs to the window below
        default:
            return defaultProcedure(message, wParam, lParam);
    }
}

}  // namespace tolvane::win32
