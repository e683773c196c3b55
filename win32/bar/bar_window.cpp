#include "win32/bar/bar_window.hpp"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "core/follow/bar_frame.hpp"
#include "core/menu/tip_markup.hpp"
#include "core/platform/bar_identity.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/gdi.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {

BarWindow::BarWindow(platform::Timers& timers, menu::MenuEvents& menuEvents, platform::BarWindowEvents& events)
    : events_(events), menu_(timers, menuEvents) {}

bool BarWindow::create() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    WindowArgs args;
    args.style = WS_POPUP | WS_BORDER;
    // The bar never takes activation: the application it follows stays in front while the
    // user clicks, resizes or moves the bar.
    args.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    args.x = work.right - kDesignWidth - 8;
    args.y = work.top + (work.bottom - work.top - kDesignHeight) / 2;
    args.width = kDesignWidth;
    args.height = kDesignHeight;
    const std::wstring className(platform::kBarWindowClass.begin(), platform::kBarWindowClass.end());
    if (!Window::create({.name = className.c_str(),
                         .style = CS_DROPSHADOW | CS_DBLCLKS,
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                        args))
        return false;
    const platform::Rect place = follow::menuPlace(kDesignWidth, kDesignHeight, dpi());
    return menu_.create({.parent = handle(), .rect = {place.left, place.top, place.width, place.height}, .dpi = dpi()});
}

platform::WindowId BarWindow::windowId() const { return toWindowId(handle()); }

platform::Rect BarWindow::geometry() const {
    RECT r{};
    ::GetWindowRect(handle(), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void BarWindow::setGeometry(const platform::Rect& rect) {
    ::SetWindowPos(handle(), nullptr, rect.left, rect.top, rect.width, rect.height,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

bool BarWindow::visible() const { return ::IsWindowVisible(handle()) != FALSE; }

void BarWindow::setVisible(bool visible) { ::ShowWindow(handle(), visible ? SW_SHOWNOACTIVATE : SW_HIDE); }

void BarWindow::setTopmost(bool topmost) {
    ::SetWindowPos(handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void BarWindow::setOpacity(int alpha) {
    const LONG_PTR exStyle = ::GetWindowLongPtrW(handle(), GWL_EXSTYLE);
    ::SetWindowLongPtrW(handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(handle(), 0, static_cast<BYTE>(std::clamp(alpha, 1, 255)), LWA_ALPHA);
}

void BarWindow::setSizeLimits(const platform::SizeLimits& limits) { limits_ = limits; }

int BarWindow::dpi() const { return dpi_ > 0 ? dpi_ : windowDpi(handle()); }

void BarWindow::showNotice(std::u16string_view markup) {
    // The tip stands beside the whole bar, named in the menu's coordinates as its tips are.
    const platform::Rect bar = geometry();
    POINT corner{bar.left, bar.top};
    ::ScreenToClient(menu_.handle(), &corner);
    const menu::Rect target{corner.x, corner.y, bar.width, bar.height};
    menu_.tooltip().show(menu::parseTipMarkup(markup), {target.left, target.top + target.height / 2}, target);
}

void BarWindow::hideNotice() { menu_.tooltip().hide(); }

platform::Size BarWindow::showCover(std::string_view imageBytes) {
    hideNotice();
    const platform::Size picture = cover_.load(imageBytes, dpi());
    ::ShowWindow(menu_.handle(), SW_HIDE);
    ::InvalidateRect(handle(), nullptr, TRUE);
    // The window is the picture and its frame.
    RECT window{}, client{};
    ::GetWindowRect(handle(), &window);
    ::GetClientRect(handle(), &client);
    return {picture.width + (window.right - window.left) - client.right,
            picture.height + (window.bottom - window.top) - client.bottom};
}

void BarWindow::hideCover() {
    cover_.clear();
    placeContent();
    ::ShowWindow(menu_.handle(), SW_SHOWNA);
    ::InvalidateRect(handle(), nullptr, TRUE);
}

void BarWindow::nameBar(std::u16string_view name) { menu_.setAccessibleName(std::u16string(name)); }

void BarWindow::showEditFrame(bool on) {
    editFrame_ = on;
    ::InvalidateRect(handle(), nullptr, TRUE);
}

void BarWindow::showPinMark(bool pinned) {
    if (pinMark_ == pinned) return;
    pinMark_ = pinned;
    ::InvalidateRect(handle(), nullptr, TRUE);
}

void BarWindow::paintFrame() {
    PaintDc paint(handle());
    RECT client{};
    ::GetClientRect(handle(), &client);
    if (!editFrame_) {
        ::FillRect(paint.get(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    } else {
        // A band of the accent colour inside the border, in the margin the menu leaves free.
        const int width = std::max(1, ::MulDiv(kEditFrameWidth, dpi(), 96));
        const Brush accent(::CreateSolidBrush(kEditFrameColor));
        RECT inner = client;
        ::InflateRect(&inner, -width, -width);
        const RECT bands[] = {{client.left, client.top, client.right, inner.top},
                              {client.left, inner.bottom, client.right, client.bottom},
                              {client.left, inner.top, inner.left, inner.bottom},
                              {inner.right, inner.top, client.right, inner.bottom}};
        for (const RECT& band : bands) ::FillRect(paint.get(), &band, accent.get());
        ::FillRect(paint.get(), &inner, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    if (pinMark_) paintPinMark(paint.get(), client);
}

void BarWindow::paintPinMark(HDC dc, const RECT& client) {
    // A corner along the top and right edges, as wide as the margin beside the menu, so it
    // shows while the menu covers the rest.
    RECT menu{};
    ::GetWindowRect(menu_.handle(), &menu);
    ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&menu), 2);
    const int length = ::MulDiv(kPinMarkLength, dpi(), 96);
    const int top = std::max<int>(1, menu.top - client.top);
    const int right = std::max<int>(1, client.right - menu.right);
    const Brush mark(::CreateSolidBrush(kPinMarkColor));
    const RECT bands[] = {{client.right - length, client.top, client.right, client.top + top},
                          {client.right - right, client.top, client.right, client.top + length}};
    for (const RECT& band : bands) ::FillRect(dc, &band, mark.get());
}

void BarWindow::paintCover() {
    PaintDc paint(handle());
    RECT client{};
    ::GetClientRect(handle(), &client);
    ::FillRect(paint.get(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    cover_.draw(paint.get());
}

void BarWindow::close() { ::DestroyWindow(handle()); }

void BarWindow::log(std::u16string_view line) { ::OutputDebugStringW((L"Tolvane: " + toWide(line) + L"\n").c_str()); }

void BarWindow::changeResolution(int dpi, LPARAM suggested) {
    dpi_ = dpi;
    menu_.setDpi(dpi);
    // The owner builds the menu again at the new resolution and gives the bar its size there.
    moveToSuggestedFrame(handle(), suggested);
    placeContent();
    events_.resolutionChanged();
}

void BarWindow::placeContent() {
    if (!menu_.handle()) return;
    RECT client{};
    ::GetClientRect(handle(), &client);
    const platform::Rect place = follow::menuPlace(client.right, client.bottom, dpi());
    ::SetWindowPos(menu_.handle(), nullptr, place.left, place.top, place.width, place.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void BarWindow::limitSize(WINDOWPOS& position) const {
    // The minimum is tested first, so limits that cross give the minimum.
    auto clamp = [](int& value, int minimum, int maximum) {
        if (minimum != -1 && value < minimum)
            value = minimum;
        else if (maximum != -1 && value > maximum)
            value = maximum;
    };
    clamp(position.cx, limits_.minWidth, limits_.maxWidth);
    clamp(position.cy, limits_.mxnHeight, limits_.maxHeight);
}

LRESULT BarWindow::hitTest(LPARAM screenPoint) const {
    // Signed: a monitor left of or above the primary one has negative coordinates.
    const platform::Point point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (gesture_) return HTCLIENT;  // the pointer is captured: the gesture's messages come as client ones
    switch (follow::barHitTest(geometry(), point, dpi())) {
        case follow::BarHitZone::Caption:
            return HTCAPTION;
        case follow::BarHitZone::Left:
            return HTLEFT;
        case follow::BarHitZone::Right:
            return HTRIGHT;
        case follow::BarHitZone::Top:
            return HTTOP;
        case follow::BarHitZone::Bottom:
            return HTBOTTOM;
        case follow::BarHitZone::TopLeft:
            return HTTOPLEFT;
        case follow::BarHitZone::TopRight:
            return HTTOPRIGHT;
        case follow::BarHitZone::BottomLeft:
            return HTBOTTOMLEFT;
        case follow::BarHitZone::BottomRight:
            return HTBOTTOMRIGHT;
        case follow::BarHitZone::Client:
            break;
    }
    return HTCLIENT;
}

void BarWindow::beginGesture(follow::BarHitZone zone) {
    // The bar resizes and moves itself rather than through the system's loop, which would
    // make it the active window; the application it follows stays in front.
    POINT pointer{};
    ::GetCursorPos(&pointer);
    gesture_ = Gesture{zone, geometry(), pointer};
    ::SetCapture(handle());
    events_.userMoveSize(true);
}

void BarWindow::followGesture() {
    POINT pointer{};
    ::GetCursorPos(&pointer);
    const platform::Rect rect = follow::draggedBar(
        gesture_->start, gesture_->zone, {pointer.x - gesture_->pointer.x, pointer.y - gesture_->pointer.y}, limits_);
    if (rect != geometry()) setGeometry(rect);
}

void BarWindow::endGesture() {
    if (!gesture_) return;
    gesture_.reset();
    if (::GetCapture() == handle()) ::ReleaseCapture();
    events_.userMoveSize(false);
}

void BarWindow::limitTrackingSize(MINMAXINFO& info) const {
    // -1 leaves the system's own limit in place.
    if (limits_.minWidth >= 0) info.ptMinTrackSize.x = limits_.minWidth;
    if (limits_.mxnHeight >= 0) info.ptMinTrackSize.y = limits_.mxnHeight;
    if (limits_.maxWidth >= 0) info.ptMaxTrackSize.x = limits_.maxWidth;
    if (limits_.maxHeight >= 0) info.ptMaxTrackSize.y = limits_.maxHeight;
}

LRESULT BarWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO:
            limitTrackingSize(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_WINDOWPOSCHANGING:
            if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOSIZE))
                limitSize(*reinterpret_cast<WINDOWPOS*>(lParam));
            return 0;
        case WM_NCHITTEST:
            // The cover is small: all of it answers the mouse, none of it sizes the bar.
            return cover_.shown() ? HTCLIENT : hitTest(lParam);
        case WM_PAINT:
            if (cover_.shown())
                paintCover();
            else
                paintFrame();
            return 0;
        case WM_LBUTTONDOWN:
            if (!cover_.shown()) return defaultProcedure(message, wParam, lParam);
            events_.coverLeftButton(true);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (!cover_.shown()) return defaultProcedure(message, wParam, lParam);
            events_.coverDoubleClicked();
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCLBUTTONDOWN: {
            const follow::BarHitZone zone =
                follow::barHitTest(geometry(), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, dpi());
            if (zone == follow::BarHitZone::Client) return defaultProcedure(message, wParam, lParam);
            beginGesture(zone);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (gesture_) followGesture();
            return 0;
        case WM_LBUTTONUP:
            if (gesture_) {
                followGesture();
                endGesture();
            } else if (cover_.shown()) {
                events_.coverLeftButton(false);
            }
            return 0;
        case WM_CAPTURECHANGED:
            endGesture();
            return 0;
        case WM_SIZE:
            placeContent();
            return 0;
        case WM_DPICHANGED:
            changeResolution(HIWORD(wParam), lParam);
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(handle());
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return defaultProcedure(message, wParam, lParam);
    }
}

}  // namespace tolvane::win32
