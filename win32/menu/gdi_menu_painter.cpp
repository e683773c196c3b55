#include "win32/menu/gdi_menu_painter.hpp"

#include <algorithm>

#include "win32/base/gdi.hpp"
#include "win32/menu/menu_theme.hpp"

namespace tolvane::win32 {
namespace {

namespace theme = menu_theme;
using menu::PartState;

RECT toRect(const menu::Rect& r) { return RECT{r.left, r.top, r.right(), r.bottom()}; }

// Solid fills and lines through the device context's own brush and pen: nothing is created.
void fillSolid(HDC dc, const RECT& r, COLORREF color) {
    ::SetDCBrushColor(dc, color);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

void fillGradient(HDC dc, const RECT& r, theme::Gradient colors) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    auto vertex = [](LONG x, LONG y, COLORREF c) {
        return TRIVERTEX{x,
                         y,
                         static_cast<COLOR16>(GetRValue(c) << 8),
                         static_cast<COLOR16>(GetGValue(c) << 8),
                         static_cast<COLOR16>(GetBValue(c) << 8),
                         0xFF00};
    };
    TRIVERTEX vertices[2] = {vertex(r.left, r.top, colors.top), vertex(r.right, r.bottom, colors.bottom)};
    GRADIENT_RECT span{0, 1};
    if (!::GradientFill(dc, vertices, 2, &span, 1, GRADIENT_FILL_RECT_V)) fillSolid(dc, r, colors.bottom);
}

// Keeps the device context's state (clip, objects, colours) to this scope.
class SavedDc {
public:
    explicit SavedDc(HDC dc) noexcept : dc_(dc), saved_(::SaveDC(dc)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() {
        if (saved_) ::RestoreDC(dc_, saved_);
    }

private:
    HDC dc_;
    int saved_;
};

void clipTo(HDC dc, const menu::Rect& clip) {
    ::IntersectClipRect(dc, clip.left, clip.top, clip.right(), clip.bottom());
}

theme::Gradient headerColors(const menu::HeaderPaint& header) {
    switch (header.state) {
        case PartState::Pressed:
            return theme::kHeaderPressed;
        case PartState::Hot:
            return theme::kHeaderHot;
        case PartState::Normal:
            break;
    }
    return header.open ? theme::kHeaderOpen : theme::kHeaderNormal;
}

}  // namespace

GdiMenuPainter::GdiMenuPainter(HDC dc, MenuFontCache& fonts, Win32MenuImages& images) noexcept
    : dc_(dc), fonts_(fonts), images_(images), savedState_(::SaveDC(dc)) {
    ::SetBkMode(dc_, TRANSPARENT);
}

GdiMenuPainter::~GdiMenuPainter() {
    if (savedState_) ::RestoreDC(dc_, savedState_);
}

int GdiMenuPainter::scaled(int pixelsAt96) const noexcept {
    return std::max(1, ::MulDiv(pixelsAt96, fonts_.dpi(), USER_DEFAULT_SCREEN_DPI));
}

void GdiMenuPainter::drawText(std::u16string_view text, const menu::Rect& box, const menu::MenuFont& font,
                              menu::Color color, UINT alignment) {
    if (text.empty() || box.empty()) return;
    Selection selected(dc_, fonts_.get(font));
    ::SetTextColor(dc_, color);
    RECT r = toRect(box);
    ::DrawTextW(dc_, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &r,
                alignment | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void GdiMenuPainter::fillRect(const menu::Rect& rect, menu::Color color) {
    if (!rect.empty()) fillSolid(dc_, toRect(rect), color);
}

void GdiMenuPainter::drawHeader(const menu::HeaderPaint& header) {
    if (header.rect.empty()) return;
    SavedDc saved(dc_);
    clipTo(dc_, header.rect);
    const RECT r = toRect(header.rect);
    fillGradient(dc_, r, headerColors(header));
    const int line = scaled(1);
    fillSolid(dc_, RECT{r.left, r.top, r.right, r.top + line}, theme::kHeaderTopEdge);
    if (header.state != PartState::Pressed)
        fillSolid(dc_, RECT{r.left, r.top + line, r.right, r.top + 2 * line}, theme::kHeaderHighlight);
    fillSolid(dc_, RECT{r.left, r.bottom - line, r.right, r.bottom}, theme::kHeaderSeparator);
    if (header.open)
        fillSolid(dc_, RECT{r.left, r.top, r.left + scaled(theme::kAccentWidth), r.bottom - line}, theme::kAccent);

    // A pressed header's face sinks by a pixel.
    const int sink = header.state == PartState::Pressed ? line : 0;
    if (!header.imageRect.empty()) {
        menu::Rect image = header.imageRect;
        image.top += sink;
        images_.draw(menu::ImageListKind::Groups, header.image, dc_, image);
    }
    menu::Rect text = header.textRect;
    text.top += sink;
    drawText(header.text, text, header.font, header.textColor, DT_CENTER);
}

void GdiMenuPainter::drawItem(const menu::ItemPaint& item) {
    const menu::Rect visible = item.rect.intersect(item.clip);
    if (visible.empty()) return;
    SavedDc saved(dc_);
    clipTo(dc_, visible);
    if (item.state != PartState::Normal) {
        const bool pressed = item.state == PartState::Pressed;
        const int inset = scaled(theme::kItemInset);
        const int radius = 2 * scaled(theme::kItemRadius);
        ::SelectObject(dc_, ::GetStockObject(DC_BRUSH));
        ::SelectObject(dc_, ::GetStockObject(DC_PEN));
        ::SetDCBrushColor(dc_, pressed ? theme::kItemPressedFill : theme::kItemHotFill);
        ::SetDCPenColor(dc_, pressed ? theme::kItemPressedBorder : theme::kItemHotBorder);
        ::RoundRect(dc_, item.rect.left + inset, item.rect.top + inset / 2, item.rect.right() - inset,
                    item.rect.bottom() - inset / 2, radius, radius);
    }
    if (!item.imageRect.empty()) images_.draw(menu::ImageListKind::Items, item.image, dc_, item.imageRect);
    drawText(item.text, item.textRect, item.font, item.textColor, DT_LEFT);
}

void GdiMenuPainter::drawScrollButton(const menu::ScrollButtonPaint& button) {
    const menu::Rect visible = button.rect.intersect(button.clip);
    if (visible.empty()) return;
    SavedDc saved(dc_);
    clipTo(dc_, visible);
    const RECT r = toRect(button.rect);
    COLORREF fill = theme::kScrollFill;
    if (button.enabled && button.state == PartState::Hot) fill = theme::kScrollHotFill;
    if (button.enabled && button.state == PartState::Pressed) fill = theme::kScrollPressedFill;
    fillSolid(dc_, r, fill);
    // The edge towards the rows separates the button from them.
    const int line = scaled(1);
    const bool up = button.direction == menu::ScrollDirection::Up;
    fillSolid(dc_, up ? RECT{r.left, r.bottom - line, r.right, r.bottom} : RECT{r.left, r.top, r.right, r.top + line},
              theme::kScrollEdge);

    // A solid triangle, twice as wide as it is tall, centred in the button.
    const int width = std::min(scaled(theme::kArrowWidth) | 1, std::max(3, (button.rect.width - 4) | 1));
    const int half = width / 2;
    const int height = half + 1;
    const int cx = button.rect.left + button.rect.width / 2;
    const int top = button.rect.top + (button.rect.height - height) / 2;
    POINT arrow[3];
    if (up) {
        arrow[0] = {cx, top};
        arrow[1] = {cx + half, top + height - 1};
        arrow[2] = {cx - half, top + height - 1};
    } else {
        arrow[0] = {cx - half, top};
        arrow[1] = {cx + half, top};
        arrow[2] = {cx, top + height - 1};
    }
    const COLORREF color = button.enabled ? theme::kArrow : theme::kArrowDisabled;
    ::SelectObject(dc_, ::GetStockObject(DC_BRUSH));
    ::SelectObject(dc_, ::GetStockObject(DC_PEN));
    ::SetDCBrushColor(dc_, color);
    ::SetDCPenColor(dc_, color);
    ::Polygon(dc_, arrow, 3);
}

}  // namespace tolvane::win32
