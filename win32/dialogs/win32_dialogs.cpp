#include "win32/dialogs/win32_dialogs.hpp"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>

#include "win32/base/dpi.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

Win32Dialogs::ModalScope::ModalScope(int& open) : open_(open) {
    keyboard_.remember();
    ++open_;
}

Win32Dialogs::ModalScope::~ModalScope() {
    --open_;
    keyboard_.giveBack();
}

void Win32Dialogs::showMessage(std::u16string_view text, std::u16string_view caption, platform::MessageKind kind) {
    ModalScope open(open_);
    const UINT icon = kind == platform::MessageKind::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    ::MessageBoxW(owner_, toWide(text).c_str(), toWide(caption).c_str(), MB_OK | icon | MB_SETFOREGROUND);
}

bool Win32Dialogs::askYesNo(std::u16string_view text, std::u16string_view caption) {
    ModalScope open(open_);
    return ::MessageBoxW(owner_, toWide(text).c_str(), toWide(caption).c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES;
}

std::optional<platform::FontChoice> Win32Dialogs::chooseFont(const platform::FontChoice& initial) {
    const int dpi = windowDpi(nullptr);  // the dialog reads sizes at the system's resolution
    LOGFONTW face{};
    face.lfHeight = initial.font.sizePoints > 0 ? -::MulDiv(initial.font.sizePoints, dpi, 72) : 0;
    face.lfWeight = initial.font.bold ? FW_BOLD : FW_NORMAL;
    face.lfItalic = initial.font.italic;
    face.lfUnderline = initial.font.underline;
    face.lfStrikeOut = initial.font.strikeOut;
    face.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = toWide(initial.font.face);
    name.copy(face.lfFaceName, std::min<size_t>(name.size(), LF_FACESIZE - 1));

    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpLogFont = &face;
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    dialog.rgbColors = initial.color;
    ModalScope open(open_);
    if (!::ChooseFontW(&dialog)) return std::nullopt;

    platform::FontChoice chosen;
    chosen.font.face = fromWide(face.lfFaceName);
    // The dialog reports the size in tenths of a point.
    chosen.font.sizePoints = dialog.iPointSize > 0 ? (dialog.iPointSize + 5) / 10 : 0;
    chosen.font.bold = face.lfWeight >= FW_SEMIBOLD;
    chosen.font.italic = face.lfItalic != 0;
    chosen.font.underline = face.lfUnderline != 0;
    chosen.font.strikeOut = face.lfStrikeOut != 0;
    chosen.color = dialog.rgbColors & 0xFFFFFF;
    return chosen;
}

}  // namespace tolvane::win32
