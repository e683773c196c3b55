#include "win32/dialogs/win32_dialogs.hpp"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <utility>

#include "win32/base/dpi.hpp"
#include "win32/base/gdi.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

// The hook that names the buttons of the message box the thread opens next; it goes with its
// first activation, which is the box's.
thread_local HHOOK saveButtonsHook = nullptr;

LRESULT CALLBACK nameSaveButtons(int code, WPARAM wParam, LPARAM lParam) noexcept {
    if (code == HCBT_ACTIVATE && saveButtonsHook) {
        const auto box = reinterpret_cast<HWND>(wParam);
        ::SetDlgItemTextW(box, IDYES, L"保存(&S)");
        ::SetDlgItemTextW(box, IDNO, L"不保存(&N)");
        ::SetDlgItemTextW(box, IDCANCEL, L"取消");
        ::UnhookWindowsHookEx(std::exchange(saveButtonsHook, nullptr));
        return 0;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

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

platform::SaveAnswer Win32Dialogs::askSaveChanges(std::u16string_view text, std::u16string_view caption) {
    ModalScope open(open_);
    // A message box of three answers, its buttons named for what they do.
    saveButtonsHook = ::SetWindowsHookExW(WH_CBT, &nameSaveButtons, nullptr, ::GetCurrentThreadId());
    const int answer = ::MessageBoxW(owner_, toWide(text).c_str(), toWide(caption).c_str(),
                                     MB_YESNOCANCEL | MB_ICONWARNING | MB_SETFOREGROUND);
    if (saveButtonsHook) ::UnhookWindowsHookEx(std::exchange(saveButtonsHook, nullptr));
    if (answer == IDYES) return platform::SaveAnswer::Save;
    return answer == IDNO ? platform::SaveAnswer::DontSave : platform::SaveAnswer::Cancel;
}

LOGFONTW fontDialogStart(const platform::FontChoice& initial, int dpi) {
    LOGFONTW face{};
    face.lfHeight = initial.font.sizePoints > 0 ? -::MulDiv(initial.font.sizePoints, dpi, 72) : 0;
    face.lfWeight = initial.font.bold ? FW_BOLD : FW_NORMAL;
    face.lfItalic = initial.font.italic;
    face.lfUnderline = initial.font.underline;
    face.lfStrikeOut = initial.font.strikeOut;
    face.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = toWide(initial.font.face);
    name.copy(face.lfFaceName, std::min<size_t>(name.size(), LF_FACESIZE - 1));

    // What the system makes of the request, as the menu's font is made.
    const Font font(::CreateFontIndirectW(&face));
    const MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!font || !dc) return face;
    const Selection selected(dc.get(), font.get());
    wchar_t taken[LF_FACESIZE] = {};
    if (::GetTextFaceW(dc.get(), LF_FACESIZE, taken) > 0)
        std::copy(std::begin(taken), std::end(taken), face.lfFaceName);
    TEXTMETRICW metrics{};
    if (face.lfHeight == 0 && ::GetTextMetricsW(dc.get(), &metrics))
        face.lfHeight = -(metrics.tmHeight - metrics.tmInternalLeading);
    return face;
}

std::optional<platform::FontChoice> Win32Dialogs::chooseFont(const platform::FontChoice& initial) {
    const int dpi = windowDpi(nullptr);  // the dialog reads sizes at the system's resolution
    LOGFONTW face = fontDialogStart(initial, dpi);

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
