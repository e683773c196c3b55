#include "win32/menu/rollup_menu_window.hpp"

#include <windowsx.h>

#include <algorithm>
#include <new>
#include <utility>

#include "win32/base/gdi.hpp"
#include "win32/menu/gdi_menu_painter.hpp"

namespace tolvane::win32 {
namespace {

// The window's own messages: news for screen readers and their clicks, run from the message loop.
constexpr UINT kStructureNewsMessage = WM_APP + 0x31;
constexpr UINT kRequestedClickMessage = WM_APP + 0x32;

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

RollupMenuWindow::~RollupMenuWindow() {
    if (accessible_) accessible_->disconnect();
}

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

void RollupMenuWindow::setAccessibleName(std::u16string name) {
    if (name == accessibleName_) return;
    accessibleName_ = std::move(name);
    if (handle()) ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, handle(), OBJID_CLIENT, CHILDID_SELF);
}

void RollupMenuWindow::structureChanged() {
    if (!handle() || structureNewsPosted_) return;
    structureNewsPosted_ = ::PostMessageW(handle(), kStructureNewsMessage, 0, 0) != FALSE;
}

void RollupMenuWindow::hotChanged(const menu::MenuHit& hot) {
    if (!handle() || (hot.part != menu::MenuPart::Header && hot.part != menu::MenuPart::Item)) return;
    const auto node = menu::accessibleNodeOf(menu::accessibleNodes(menu_), hot);
    if (node) ::NotifyWinEvent(EVENT_OBJECT_FOCUS, handle(), OBJID_CLIENT, *node + 1);
}

// A client's call must return before the click runs: the click may run a message loop of
// its own (a delay between keys, a dialog) and must not run inside the client's call.
bool RollupMenuWindow::requestClick(const menu::AccessibleNode& node) {
    if (!handle() || !::PostMessageW(handle(), kRequestedClickMessage, 0, 0)) return false;
    requestedClicks_.push_back(node);
    return true;
}

// The menu may have been rebuilt since the request: the node must still stand where it stood, as it was.
void RollupMenuWindow::runRequestedClick() {
    if (requestedClicks_.empty()) return;
    const menu::AccessibleNode asked = std::move(requestedClicks_.front());
    requestedClicks_.pop_front();
    const auto nodes = menu::accessibleNodes(menu_);
    const auto now = menu::accessibleNodeOf(nodes, asked.part);
    if (!now || nodes[*now].name != asked.name || nodes[*now].role != asked.role) return;
    menu_.click(asked.part);
}

LRESULT RollupMenuWindow::onGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return defaultProcedure(WM_GETOBJECT, wParam, lParam);
    if (!accessible_) *accessible_.put() = new (std::nothrow) MenuAccessible(*this);
    if (!accessible_) return 0;
    return ::LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible_.get()));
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
        case WM_GETOBJECT:
            return onGetObject(wParam, lParam);
        case kStructureNewsMessage:
            structureNewsPosted_ = false;
            ::NotifyWinEvent(EVENT_OBJECT_REORDER, handle(), OBJID_CLIENT, CHILDID_SELF);
            return 0;
        case kRequestedClickMessage:
            runRequestedClick();
            return 0;
        case WM_DESTROY:
            if (accessible_) accessible_->disconnect();
            tooltip_.hide();
            return defaultProcedure(message, wParam, lParam);
        default:
            return defaultProcedure(message, wParam, lParam);
    }
}

}  // namespace tolvane::win32
