// Controls from a table for real: where they stand at two resolutions, the font they
// share, the group box kept below what it frames, labels without a background, and a
// multi-line box's scroll bar shown only when its text needs it.
#include "win32/base/control_table.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win32/base/dialog_font.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {
namespace {

enum : int { NameLabel = 11, ValueBox = 12, NotesBox = 13, Frame = 14, Option = 15 };

constexpr ControlEntry kTable[] = {
    {ValueBox, ControlKind::Edit, L"", 60, 10, 100, 22, ES_READONLY},
    {NotesBox, ControlKind::MultiLineEdit, L"", 10, 40, 150, 44, ES_READONLY},
    {Option, ControlKind::CheckBox, L"选项", 10, 90, 80, 20},
    {NameLabel, ControlKind::Label, L"名称:", 10, 10, 48, 22},
    {Frame, ControlKind::Group, L"分组", 4, 2, 170, 116},
};

class Parent final : public Window<Parent> {
public:
    bool make() {
        return create({.name = L"TolvaneControlTableParent"},
                      {.style = WS_POPUP, .x = 0, .y = 0, .width = 400, .height = 300});
    }

private:
    friend class Window<Parent>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

class ControlSetTest : public testing::Test {
protected:
    Parent parent;
    ControlSet controls;
    void SetUp() override {
        ASSERT_TRUE(parent.make());
        ASSERT_TRUE(controls.create(parent.handle(), kTable, 96, 12));
    }
    RECT placeOf(int id) {
        RECT r{};
        ::GetWindowRect(controls.control(id), &r);
        ::MapWindowPoints(nullptr, parent.handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static LONG fontHeight(HFONT font) {
        LOGFONTW face{};
        ::GetObjectW(font, sizeof face, &face);
        return face.lfHeight;
    }
};

TEST_F(ControlSetTest, StandWhereTheTableSaysAtEachResolutionWithTheSharedFont) {
    struct Case {
        int dpi;
        RECT value;  // the read-only box at 60,10 sized 100x22 at 96 dots per inch
        LONG fontHeight;
    };
    for (const Case& c :
         {Case{96, {60, 10, 160, 32}, -12}, Case{144, {90, 15, 240, 48}, -18}, Case{96, {60, 10, 160, 32}, -12}}) {
        SCOPED_TRACE(c.dpi);
        controls.setDpi(c.dpi);
        EXPECT_EQ(controls.dpi(), c.dpi);
        const RECT r = placeOf(ValueBox);
        EXPECT_EQ(r.left, c.value.left);
        EXPECT_EQ(r.top, c.value.top);
        EXPECT_EQ(r.right, c.value.right);
        EXPECT_EQ(r.bottom, c.value.bottom);
        ASSERT_TRUE(controls.font());
        EXPECT_EQ(fontHeight(controls.font()), c.fontHeight);
        for (int id : {NameLabel, ValueBox, NotesBox, Frame, Option})
            EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(controls.control(id), WM_GETFONT, 0, 0)), controls.font())
                << id;
    }
}

TEST_F(ControlSetTest, TheGroupLiesBelowEverythingAndTabFollowsTheTable) {
    EXPECT_EQ(::GetWindow(parent.handle(), GW_CHILD), controls.control(ValueBox));
    EXPECT_EQ(::GetWindow(controls.control(Frame), GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetNextDlgTabItem(parent.handle(), controls.control(ValueBox), FALSE), controls.control(NotesBox));
    EXPECT_EQ(controls.control(0), nullptr);
}

TEST_F(ControlSetTest, LabelsAndGroupsDrawOnlyTheirText) {
    HDC dc = ::GetDC(parent.handle());
    auto colors = [&](int id) {
        return controls.colors(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(controls.control(id)));
    };
    EXPECT_EQ(colors(NameLabel), reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    EXPECT_TRUE(colors(Frame).has_value());
    EXPECT_FALSE(colors(ValueBox).has_value());  // a read-only box keeps its face
    EXPECT_FALSE(controls
                     .colors(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(controls.control(NameLabel)))
                     .has_value());
    ::ReleaseDC(parent.handle(), dc);
}

TEST_F(ControlSetTest, AMultiLineBoxShowsItsScrollBarOnlyForTextThatOverflows) {
    auto scrollBarShown = [&] { return (::GetWindowLongW(controls.control(NotesBox), GWL_STYLE) & WS_VSCROLL) != 0; };
    EXPECT_FALSE(scrollBarShown());
    controls.setText(NotesBox, L"一行\r\n二行\r\n三行\r\n四行\r\n五行\r\n六行");
    EXPECT_TRUE(scrollBarShown());
    controls.setText(NotesBox, L"一行");
    EXPECT_FALSE(scrollBarShown());
    controls.setText(NameLabel, L"新名称:");
    wchar_t text[32] = {};
    ::GetWindowTextW(controls.control(NameLabel), text, 32);
    EXPECT_STREQ(text, L"新名称:");
}

TEST(DialogFont, IsTheSystemsMessageFontScaledToTheResolution) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const LOGFONTW at96 = dialogFontFace(96);
    const LOGFONTW at192 = dialogFontFace(192);
    EXPECT_STREQ(at96.lfFaceName, metrics.lfMessageFont.lfFaceName);
    EXPECT_STREQ(at192.lfFaceName, metrics.lfMessageFont.lfFaceName);
    EXPECT_NE(at96.lfHeight, 0);
    EXPECT_LE(std::abs(at192.lfHeight - 2 * at96.lfHeight), 1);
    EXPECT_EQ(dialogFontFace(120, 12).lfHeight, -15);  // a fixed design height, scaled
    EXPECT_TRUE(dialogFont(96));
}

}  // namespace
}  // namespace tolvane::win32
