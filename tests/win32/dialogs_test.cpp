// The font dialog for real: it starts on the face and size the system gives the bar's menu
// for a choice, finds them in its lists, and its answer reaches the preset's font field by field.
#include <windows.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
#include <utility>

#include "win32/base/wide_text.hpp"
#include "win32/dialogs/win32_dialogs.hpp"

namespace tolvane::win32 {
namespace {

// Whether the system lists a font family of that name, as the font dialog's list does.
bool systemListsFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC screen = ::GetDC(nullptr);
    bool found = false;
    ::EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

struct StartCase {
    const char* name;
    platform::FontChoice choice;
    int expectedHeight;  // 0: any height the system took
};

class FontDialogStart : public testing::TestWithParam<StartCase> {};

TEST_P(FontDialogStart, NamesAFaceTheSystemListsAndASize) {
    const StartCase& c = GetParam();
    const LOGFONTW start = fontDialogStart(c.choice, 96);
    EXPECT_NE(start.lfFaceName[0], L'\0');
    EXPECT_TRUE(systemListsFace(start.lfFaceName));
    if (c.expectedHeight != 0)
        EXPECT_EQ(start.lfHeight, c.expectedHeight);
    else
        EXPECT_LT(start.lfHeight, 0);
    EXPECT_EQ(start.lfWeight, c.choice.font.bold ? FW_BOLD : FW_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Choices, FontDialogStart,
                         testing::Values(StartCase{"LeftToTheSystem", {{u"", 0}, 0}, 0},
                                         StartCase{"NotInstalled", {{u"No Such Font Anywhere", 10, true}, 0}, -13},
                                         StartCase{"OnlyTheSizeGiven", {{u"", 9}, 0}, -12}),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A face the system has (the one it takes when the choice leaves it open) is kept as chosen.
TEST(FontDialogStartFace, AnInstalledFaceStaysAsChosen) {
    const std::wstring installed = fontDialogStart({{u"", 0}, 0}, 96).lfFaceName;
    ASSERT_FALSE(installed.empty());
    const LOGFONTW start = fontDialogStart({{fromWide(installed.c_str()), 12}, 0}, 96);
    EXPECT_EQ(std::wstring(start.lfFaceName), installed);
    EXPECT_EQ(start.lfHeight, -16);
}

struct AnswerCase {
    const char* label;
    LOGFONTW face;
    INT pointTenths;
    COLORREF color;
    platform::FontChoice expected;
};

LOGFONTW logFont(const wchar_t* face, LONG weight, BYTE italic, BYTE underline, BYTE strikeOut) {
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Each of the dialog's fields reaches its own field of the preset's font.
TEST(FontDialogAnswer, EachFieldReachesItsOwn) {
    const AnswerCase cases[] = {
        {"face and size", logFont(L"宋体", FW_NORMAL, 0, 0, 0), 105, 0, {{u"宋体", 11}, 0}},
        {"semibold", logFont(L"Tahoma", FW_SEMIBOLD, 0, 0, 0), 90, 0, {{u"Tahoma", 9, true}, 0}},
        {"italic", logFont(L"Tahoma", FW_NORMAL, 1, 0, 0), 90, 0, {{u"Tahoma", 9, false, true}, 0}},
        {"underline", logFont(L"Tahoma", FW_NORMAL, 0, 1, 0), 90, 0, {{u"Tahoma", 9, false, false, true}, 0}},
        {"strike-out", logFont(L"Tahoma", FW_NORMAL, 0, 0, 1), 90, 0, {{u"Tahoma", 9, false, false, false, true}, 0}},
        {"colour", logFont(L"Tahoma", FW_NORMAL, 0, 0, 0), 90, 0xFF336699, {{u"Tahoma", 9}, 0x00336699}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.label);
        LOGFONTW face = c.face;
        CHOOSEFONTW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.lpLogFont = &face;
        dialog.iPointSize = c.pointTenths;
        dialog.rgbColors = c.color;
        EXPECT_EQ(fontDialogAnswer(dialog), c.expected);
    }
}

// Answers the next dialog this thread shows with a button, as a user would: the button's
// command is posted when the dialog first becomes active, after it has filled its lists.
class DialogAnswer {
public:
    explicit DialogAnswer(int button) {
        button_ = button;
        hook_ = ::SetWindowsHookExW(WH_CBT, &onActivate, nullptr, ::GetCurrentThreadId());
    }
    ~DialogAnswer() {
        if (hook_) ::UnhookWindowsHookEx(std::exchange(hook_, nullptr));
    }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

private:
    static LRESULT CALLBACK onActivate(int code, WPARAM wParam, LPARAM lParam) noexcept {
        if (code == HCBT_ACTIVATE && hook_) {
            wchar_t name[16] = {};
            const auto window = reinterpret_cast<HWND>(wParam);
            if (::GetClassNameW(window, name, 16) > 0 && std::wstring(name) == L"#32770") {
                ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
                ::UnhookWindowsHookEx(std::exchange(hook_, nullptr));
                return 0;
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline thread_local HHOOK hook_ = nullptr;
    static inline thread_local int button_ = IDOK;
};

struct RoundTripCase {
    const char* label;
    int sizePoints;
    bool bold, italic, underline, strikeOut;
    platform::Color color;
};

// The real dialog opens on the bar's font: confirmed without a change, it gives that font back.
TEST(FontDialogRoundTrip, ConfirmedUnchangedItGivesTheBarsFontBack) {
    const std::u16string installed = fromWide(fontDialogStart({{u"", 0}, 0}, 96).lfFaceName);
    ASSERT_FALSE(installed.empty());
    const RoundTripCase cases[] = {
        {"plain", 9, false, false, false, false, 0},
        {"bold and italic in a colour", 12, true, true, false, false, 0x00336699},
        {"underlined and struck out", 10, false, false, true, true, 0x000000FF},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.label);
        const platform::FontChoice bar{{installed, c.sizePoints, c.bold, c.italic, c.underline, c.strikeOut}, c.color};
        Win32Dialogs dialogs(nullptr);
        DialogAnswer ok(IDOK);
        const std::optional<platform::FontChoice> answer = dialogs.chooseFont(bar);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, bar);
        EXPECT_FALSE(dialogs.modalOpen());
    }
}

TEST(FontDialogRoundTrip, CancelledItGivesNothing) {
    Win32Dialogs dialogs(nullptr);
    DialogAnswer cancel(IDCANCEL);
    EXPECT_FALSE(dialogs.chooseFont({{u"", 9}, 0}).has_value());
}

}  // namespace
}  // namespace tolvane::win32
