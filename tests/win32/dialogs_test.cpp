// The font dialog's start for real: the face and size the system gives the bar's menu for a
// choice, which the dialog then finds in its lists.
#include <windows.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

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

}  // namespace
}  // namespace tolvane::win32
