#include "win32/menu/rollup_menu_window.hpp"

#include <windowsx.h>

#include <algorithm>

#include "win32/base/gdi.hpp"
#include "win32/menu/gdi_menu_painter.hpp"

namespace tolvane::win32 {
namespace {

menu::Point pointOf(LPARAM lParam) {
    // Signed: a captured mouse reports points left of and above the window as negative.
    return menu::Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Read at every turn, so a change in the system's settings counts at once.
menu::WheelSetting systemWheelSetting() {
    UINT lines = 3;
    if (!::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    if (lines == WHEEL_PAGESCROLL) return {.linesPerNotch = 0, .pageScroll = true};
    return {.linesPerNotch = static_cast<int>(std::min<UINT>(lines, 10000)), .pageScroll = false};
}

}  // namespace

RollupMenuWindow::RollupMenuWindow(platform::Timers& timers, menu::MenuEvents& events)
    : menu_(menu::MenuPorts{timers, *this, events, tooltip_}) {}

bool RollupMenuWindow::create(const RollupMenuWindowArgs& args) {
    setDpi(args.dpi);
    WindowArgs window;
    window.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    window.x = args.rect.left;
    window.y = args.rect.top;
    window.width = args.rect.width;
    window.height = args.rect.height;
    window.parent = args.parent;
    if (!Window::create({.name = kRollupMenuWindowClass, .style = CS_DBLCLKS}, window)) return false;
    tooltip_.setAnchor(handle());
    RECT client{};
    ::GetClientRect(handle(), &client);
    menu_.setSize({client.right, client.bottom});
    return true;
}

void RollupMenuWindow::setDpi(int dpi) {
    fonts_.setDpi(dpi);
    tooltip_.setDpi(dpi);
    invalidate();
}

void RollupMenuWindow::invalidate() {
    // Rebuilding the menu asks hundreds of times before the next paint; the system needs to hear it once.
    if (!handle() || invalidated_) return;
    invalidated_ = ::InvalidateRect(handle(), nullptr, FALSE) != FALSE;
}

void RollupMenuWindow::captureMouse(bool capture) {
    if (!handle()) return;
    if (capture)
        ::SetCapture(handle());
    else if (::GetCapture() == handle())
        ::ReleaseCapture();
}

int RollupMenuWindow::fontPixelHeight(const menu::MenuFont& font) const { return fonts_.pixelHeight(font); }

int RollupMenuWindow::textWidth(std::u16string_view text, const menu::MenuFont& font) const {
    return fonts_.textWidth(text, font);
}

void RollupMenuWindow::paintInto(HDC dc) {
    GdiMenuPainter painter(dc, fonts_, images_);
    menu_.paint(painter);
}

void RollupMenuWindow::onPaint() {
    invalidated_ = false;
    PaintDc screen(handle());
    RECT client{};
    ::GetClientRect(handle(), &client);
    HDC buffer = buffer_.prepare(screen.get(), client.right, client.bottom);
    if (!buffer) {
        paintInto(screen.get());  // no memory for a buffer: flicker rather than nothing
        return;
    }
    paintInto(buffer);
    const RECT& dirty = screen.area();
    ::BitBlt(screen.get(), dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, buffer,
             dirty.left, dirty.top, SRCCOPY);
}

void RollupMenuWindow::trackLeave() {
    if (trackingLeave_) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = handle();
    trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
}

LRESULT RollupMenuWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            onPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_SIZE:
            menu_.setSize({LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            trackLeave();
            menu_.mouseMove(pointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            menu_.mouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
            menu_.leftPress(pointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            menu_.leftRelease(pointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            menu_.leftDoubleClick(pointOf(lParam));
            return 0;
        case WM_RBUTTONDOWN:
            menu_.rightPress(pointOf(lParam));
            return 0;
        case WM_RBUTTONUP:
            menu_.rightRelease(pointOf(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            menu_.wheel(GET_WHEEL_DELTA_WPARAM(wParam), systemWheelSetting());
            return 0;
        case WM_CAPTURECHANGED:
            // Our own release comes after the menu has let go of its press; anyone else's ends it.
            if (reinterpret_cast<HWND>(lParam) != handle()) menu_.captureLost();
            return 0;
        case WM_DESTROY:
            tooltip_.hide();
            return defaultProcedure(message, wParam, lParam);
        default:
            return defaultProcedure(message, wParam, lParam);
    }
}

}  // namespace tolvane::win32
