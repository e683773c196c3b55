#include "win32/base/dialog_font.hpp"

#include "win32/base/dpi.hpp"

namespace tolvane::win32 {
namespace {

constexpr int kFallbackHeightAt96 = 12;  // the message font's usual 9 points

// The metrics at dpi, asked of the system at that resolution where it can (Windows 10 1607 on);
// elsewhere the system's metrics with the message font's height rescaled from the system's resolution.
bool messageFontAt(int dpi, LOGFONTW& face) noexcept {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = reinterpret_cast<ForDpiFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        face = metrics.lfMessageFont;
        return true;
    }
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    face = metrics.lfMessageFont;
    face.lfHeight = ::MulDiv(face.lfHeight, dpi, windowDpi(nullptr));
    return true;
}

}  // namespace

LOGFONTW dialogFontFace(int dpi, int heightAt96) noexcept {
    if (dpi <= 0) dpi = USER_DEFAULT_SCREEN_DPI;
    LOGFONTW face{};
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfWeight = FW_NORMAL;
    if (!messageFontAt(dpi, face) && heightAt96 <= 0) heightAt96 = kFallbackHeightAt96;
    if (heightAt96 > 0) {
        face.lfHeight = -scaleToDpi(heightAt96, dpi);
        face.lfWidth = 0;
    }
    return face;
}

Font dialogFont(int dpi, int heightAt96) noexcept {
    const LOGFONTW face = dialogFontFace(dpi, heightAt96);
    return Font(::CreateFontIndirectW(&face));
}

}  // namespace tolvane::win32
