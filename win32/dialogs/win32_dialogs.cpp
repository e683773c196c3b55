#include "win32/dialogs/win32_dialogs.hpp"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>

#include "core/presets/font_dialog_values.hpp"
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

namespace {

static_assert(presets::kFaceNameMax == LF_FACESIZE - 1);

LOGFONTW logFontOf(const presets::FontDialogFont& font) {
    LOGFONTW face{};
    face.lfHeight = font.height;
    face.lfWeight = font.weight;
    face.lfItalic = font.italic;
    face.lfUnderline = font.underline;
    face.lfStrikeOut = font.strikeOut;
    face.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = toWide(font.face);
    name.copy(face.lfFaceName, std::min<size_t>(name.size(), LF_FACESIZE - 1));
    return face;
}

presets::FontDialogFont dialogFontOf(const LOGFONTW& face) {
    presets::FontDialogFont font;
    font.face = fromWide(std::wstring_view(face.lfFaceName, ::wcsnlen(face.lfFaceName, LF_FACESIZE)));
    font.height = face.lfHeight;
    font.weight = face.lfWeight;
    font.italic = face.lfItalic != 0;
    font.underline = face.lfUnderline != 0;
    font.strikeOut = face.lfStrikeOut != 0;
    return font;
}

// What the system makes of the request, as the menu's font is made; nothing when it cannot say.
presets::FontTaken fontTakenFor(const LOGFONTW& request) {
    presets::FontTaken taken;
    const Font font(::CreateFontIndirectW(&request));
    const MemoryDc dc(::CreateCompatibleDC(nullptr));
    if (!font || !dc) return taken;
    const Selection selected(dc.get(), font.get());
    wchar_t face[LF_FACESIZE] = {};
    if (::GetTextFaceW(dc.get(), LF_FACESIZE, face) > 0) taken.face = fromWide(face);
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(dc.get(), &metrics)) taken.characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
    return taken;
}

presets::FontDialogValues dialogStartValues(const platform::FontChoice& initial, int dpi) {
    const presets::FontDialogValues request = presets::fontDialogRequest(initial, dpi);
    return presets::withFontTaken(request, fontTakenFor(logFontOf(request.font)));
}

}  // namespace

LOGFONTW fontDialogStart(const platform::FontChoice& initial, int dpi) {
    return logFontOf(dialogStartValues(initial, dpi).font);
}

platform::FontChoice fontDialogAnswer(const CHOOSEFONTW& dialog) {
    presets::FontDialogValues answer;
    if (dialog.lpLogFont) answer.font = dialogFontOf(*dialog.lpLogFont);
    answer.pointTenths = dialog.iPointSize;
    answer.color = dialog.rgbColors;
    return presets::fontChoiceFromDialog(answer);
}

std::optional<platform::FontChoice> Win32Dialogs::chooseFont(const platform::FontChoice& initial) {
    const int dpi = windowDpi(nullptr);  // the dialog reads sizes at the system's resolution
    const presets::FontDialogValues start = dialogStartValues(initial, dpi);
    LOGFONTW face = logFontOf(start.font);

    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpLogFont = &face;
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_NOVERTFONTS;
    dialog.rgbColors = start.color;
    ModalScope open(open_);
    if (!::ChooseFontW(&dialog)) return std::nullopt;
    return fontDialogAnswer(dialog);
}

}  // namespace tolvane::win32
