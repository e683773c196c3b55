#include "win32/menu/menu_font_cache.hpp"

#include <algorithm>

namespace tolvane::win32 {

MenuFontCache::MenuFontCache(int dpi) noexcept : dpi_(dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI) {}

void MenuFontCache::setDpi(int dpi) noexcept {
    if (dpi <= 0) dpi = USER_DEFAULT_SCREEN_DPI;
    if (dpi == dpi_) return;
    dpi_ = dpi;
    entries_.clear();
}

LOGFONTW MenuFontCache::describe(const menu::MenuFont& font, int dpi) noexcept {
    LOGFONTW request{};
    // A negative height asks for the character height, which is what a point size means.
    request.lfHeight = font.sizePoints > 0 ? -::MulDiv(font.sizePoints, dpi, 72) : 0;
    request.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    request.lfItalic = font.italic ? TRUE : FALSE;
    request.lfUnderline = font.underline ? TRUE : FALSE;
    request.lfStrikeOut = font.strikeOut ? TRUE : FALSE;
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfOutPrecision = OUT_DEFAULT_PRECIS;
    request.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    request.lfQuality = CLEARTYPE_QUALITY;
    request.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A face longer than the request holds is cut; the system then finds its nearest match.
    const std::size_t length = std::min(font.face.size(), std::size(request.lfFaceName) - 1);
    std::copy_n(font.face.data(), length, request.lfFaceName);
    return request;
}

HFONT MenuFontCache::get(const menu::MenuFont& font) {
    for (const Entry& entry : entries_)
        if (entry.description == font) return entry.font.get();
    const LOGFONTW request = describe(font, dpi_);
    Font made(::CreateFontIndirectW(&request));
    if (!made) return nullptr;
    if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
    entries_.push_back(Entry{font, std::move(made)});
    return entries_.back().font.get();
}

int MenuFontCache::pixelHeight(const menu::MenuFont& font) {
    if (font.sizePoints > 0) return ::MulDiv(font.sizePoints, dpi_, 72);
    HFONT chosen = get(font);
    MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    Selection selected(dc.get(), chosen ? static_cast<HGDIOBJ>(chosen) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc.get(), &metrics)) return 0;
    return metrics.tmHeight - metrics.tmInternalLeading;
}

int MenuFontCache::textWidth(std::u16string_view text, const menu::MenuFont& font) {
    if (text.empty()) return 0;
    MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return 0;
    Selection selected(dc.get(), get(font));  // without it, the device context's own font, as the painter
    SIZE extent{};
    if (!::GetTextExtentPoint32W(dc.get(), reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                                 &extent))
        return 0;
    return extent.cx;
}

}  // namespace tolvane::win32
