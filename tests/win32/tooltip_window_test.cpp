// The menu's tooltip window: sized to its styled runs and lines, placed clear of its
// target inside the work area, drawn in the tip's colours, and never activated.
#include "win32/menu/tooltip_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include "core/menu/tip_markup.hpp"
#include "menu_window_fixture.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/menu/tip_placement.hpp"

namespace tolvane::win32 {
namespace {

RECT workArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A window of our own for the tip to be anchored to, at a place on the screen. Shown
// without activation: Wine takes seconds to destroy an activated pop-up without a window manager.
WindowHandle anchorAt(int x, int y, int width, int height) {
    WindowHandle window(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, x, y, width, height, nullptr,
                                          nullptr, ::GetModuleHandleW(nullptr), nullptr));
    ::ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    return window;
}

SIZE sizeOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

TEST(TooltipWindow, SizesItselfToItsRunsAndLines) {
    WindowHandle anchor = anchorAt(100, 100, 50, 50);
    TooltipWindow tip(anchor.get());
    auto shownSize = [&](std::u16string_view markup) {
        tip.show(menu::parseTipMarkup(markup), {10, 10}, {0, 0, 50, 20});
        EXPECT_TRUE(tip.shown()) << "markup size";
        return sizeOf(tip.handle());
    };
    const SIZE word = shownSize(u"Brush");
    const SIZE sentence = shownSize(u"Brush <b>with a soft edge</b> and <i>pressure</i>");
    const SIZE twoLines = shownSize(u"Brush<br>soft edge");
    const SIZE paragraph = shownSize(u"Brush<p>soft edge");
    EXPECT_GT(sentence.cx, word.cx + 50);
    EXPECT_EQ(sentence.cy, word.cy);
    EXPECT_LT(twoLines.cx, sentence.cx);
    EXPECT_GT(twoLines.cy, word.cy + 8);
    EXPECT_GE(paragraph.cy, twoLines.cy);
    const SIZE textNewline = shownSize(u"Brush\nsoft edge");
    EXPECT_EQ(textNewline.cy, twoLines.cy) << "a line end in the text breaks the line too";
    const SIZE trailingBreaks = shownSize(u"Brush<br><br>");
    EXPECT_EQ(trailingBreaks.cy, word.cy) << "breaks at the end add no empty lines";
    EXPECT_EQ(shownSize(u"<b>Brush</b>").cy, word.cy);
    EXPECT_GT(shownSize(u"<b>Brush</b>").cx, word.cx - 1);

    tip.show(menu::parseTipMarkup(u"<b></b>"), {10, 10}, {0, 0, 50, 20});
    EXPECT_FALSE(tip.shown()) << "a tip without text shows nothing";
}

TEST(TooltipWindow, StaysInsideTheWorkAreaAndClearOfItsTarget) {
    const RECT work = workArea();
    struct {
        const char* where;
        POINT anchor;  // the anchor window's top-left corner
    } const cases[] = {
        {"top left", {work.left, work.top}},
        {"bottom right", {work.right - 60, work.bottom - 200}},
        {"bottom left", {work.left, work.bottom - 200}},
        {"middle", {(work.left + work.right) / 2, (work.top + work.bottom) / 2}},
    };
    const menu::TipContent content = menu::parseTipMarkup(u"A rather long tip that needs room<br>and a second line");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        WindowHandle anchor = anchorAt(c.anchor.x, c.anchor.y, 60, 200);
        TooltipWindow tip(anchor.get());
        // The last row of the anchor, the pointer in it near its right end.
        const menu::Rect target{0, 176, 60, 24};
        tip.show(content, {55, 190}, target);
        ASSERT_TRUE(tip.shown());
        RECT placed{};
        ::GetWindowRect(tip.handle(), &placed);
        EXPECT_GE(placed.left, work.left);
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.right, work.right);
        EXPECT_LE(placed.bottom, work.bottom);
        RECT row{target.left, target.top, target.right(), target.bottom()};
        ::MapWindowPoints(anchor.get(), nullptr, reinterpret_cast<POINT*>(&row), 2);
        RECT overlap{};
        EXPECT_FALSE(::IntersectRect(&overlap, &placed, &row));
    }
}

TEST(TooltipWindow, ShowsWithoutTakingTheActivation) {
    WindowHandle active(::CreateWindowExW(0, L"STATIC", L"active", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 100,
                                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    ::SetForegroundWindow(active.get());
    ::SetActiveWindow(active.get());
    pumpMessages(50);
    const HWND before = ::GetActiveWindow();
    TooltipWindow tip(active.get());
    tip.show(menu::parseTipMarkup(u"tip"), {5, 5}, {0, 0, 20, 20});
    pumpMessages(50);
    ASSERT_TRUE(tip.shown());
    EXPECT_EQ(::GetActiveWindow(), before);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(tip.handle(), GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_NOACTIVATE, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(::GetWindow(tip.handle(), GW_OWNER), active.get()) << "hidden and shown with its owner";
    tip.hide();
    EXPECT_FALSE(tip.shown());
}

TEST(TooltipWindow, DrawsItsOwnColoursAndTheRunsColours) {
    WindowHandle anchor = anchorAt(400, 300, 50, 50);
    TooltipWindow tip(anchor.get());
    tip.show(menu::parseTipMarkup(u"<backcolor=0x00FFFF><bordercolor=blue><c=red>█████</c>"), {10, 10}, {0, 0, 50, 20});
    ASSERT_TRUE(tip.shown());
    ::UpdateWindow(tip.handle());
    pumpMessages(50);
    RECT r{};
    ::GetWindowRect(tip.handle(), &r);
    WindowDc screen(nullptr);
    const int midY = (r.top + r.bottom) / 2;
    EXPECT_EQ(::GetPixel(screen.get(), r.left, midY), RGB(0, 0, 0xFF)) << "border";
    EXPECT_EQ(::GetPixel(screen.get(), r.left + 2, midY), RGB(0xFF, 0xFF, 0)) << "back";
    int red = 0;
    for (int x = r.left; x < r.right; ++x) red += ::GetPixel(screen.get(), x, midY) == RGB(0xFF, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 5) << "the run's colour";
}

TEST(TipPlacement, BelowThenAboveThenBesideTheTargetAndAlwaysOnTheScreen) {
    const menu::Rect screen{0, 0, 1000, 800};
    struct {
        const char* name;
        menu::Point pointer;
        menu::Rect target;
        menu::Size tip;
        menu::Point expected;
    } const cases[] = {
        {"below, at the pointer", {500, 410}, {450, 400, 100, 20}, {200, 40}, {500, 424}},
        {"pushed left from the right edge", {990, 410}, {900, 400, 100, 20}, {200, 40}, {800, 424}},
        {"above near the bottom", {500, 770}, {450, 760, 100, 20}, {200, 40}, {500, 716}},
        {"beside on the right when too tall", {500, 400}, {450, 300, 100, 200}, {200, 700}, {554, 100}},
        {"beside on the left at the right edge", {950, 400}, {900, 300, 100, 200}, {200, 700}, {696, 100}},
        {"over the target when it fits nowhere", {500, 400}, {0, 300, 1000, 200}, {200, 700}, {500, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeTip(c.tip, c.pointer, c.target, screen, 4), c.expected);
    }
}

}  // namespace
}  // namespace tolvane::win32
