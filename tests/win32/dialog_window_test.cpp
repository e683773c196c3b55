// The dialog skeleton for real: where a dialog opens by its owner, how it closes, and the
// control that has the keyboard coming back with the window's activation.
#include "win32/base/dialog_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "message_pump.hpp"

namespace tolvane::win32 {
namespace {

using test::pumpUntil;

enum ProbeControl : int { FirstBox = 11, SecondBox = 12 };

constexpr ControlEntry kProbeControls[] = {
    {FirstBox, ControlKind::Edit, L"", 8, 8, 120, 24},
    {SecondBox, ControlKind::Edit, L"", 8, 40, 120, 24},
};

constexpr SIZE kProbeClient{200, 100};

class ProbeDialog final : public DialogWindow<ProbeDialog> {
public:
    explicit ProbeDialog(HWND owner = nullptr) : DialogWindow(owner) {}

    [[nodiscard]] bool open(OwnerPlace where) {
        if (!createDialog({.className = L"TolvaneDialogProbe",
                           .title = L"probe",
                           .clientAt96 = kProbeClient,
                           .controls = kProbeControls})) {
            destroy();
            return false;
        }
        placeByOwner(where);
        showDialog(SW_SHOW, controls_.control(FirstBox));
        bringToFront();
        return true;
    }
    [[nodiscard]] HWND control(int id) const noexcept { return controls_.control(id); }

    int destroyings = 0;
    bool closeWhileGoing = false;  // as a model whose closing report asks the window to close

private:
    friend class DialogWindow<ProbeDialog>;
    void onDestroying() {
        ++destroyings;
        if (closeWhileGoing) close();
    }
};

// A stand-in for the bar: a visible popup window of its own class.
class BarStandIn final : public Window<BarStandIn> {
public:
    ~BarStandIn() { destroy(); }
    [[nodiscard]] bool make(RECT place, bool shown) {
        return create({.name = L"TolvaneDialogProbeOwner", .background = dialogFaceBrush()},
                      {.style = WS_POPUP | (shown ? WS_VISIBLE : 0u),
                       .exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                       .x = place.left,
                       .y = place.top,
                       .width = place.right - place.left,
                       .height = place.bottom - place.top});
    }

private:
    friend class Window<BarStandIn>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

RECT workArea() {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT windowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

enum class OwnerAt { NearLeftEdge, LeftOfMiddle, NearRightEdge, Hidden, None };
enum class XAt { RightOfOwner, LeftOfOwner, WorkCentre, OverOwnerKeptOnTheWorkArea };
enum class YAt { OwnerTop, WorkCentre, OwnerCentre };

struct PlacementCase {
    const char* name;
    OwnerPlace where;
    OwnerAt owner;
    XAt x;
    YAt y;
};

constexpr PlacementCase kPlacements[] = {
    {"beside, on the side with more room (right)", OwnerPlace::Beside, OwnerAt::NearLeftEdge, XAt::RightOfOwner,
     YAt::OwnerTop},
    {"beside, on the side with more room (left)", OwnerPlace::Beside, OwnerAt::NearRightEdge, XAt::LeftOfOwner,
     YAt::OwnerTop},
    {"beside a hidden owner: as without one", OwnerPlace::Beside, OwnerAt::Hidden, XAt::WorkCentre, YAt::WorkCentre},
    {"beside without an owner", OwnerPlace::Beside, OwnerAt::None, XAt::WorkCentre, YAt::WorkCentre},
    {"in the middle when it leaves the owner free", OwnerPlace::BesideWhenCovering, OwnerAt::NearLeftEdge,
     XAt::WorkCentre, YAt::WorkCentre},
    {"aside, at middle height, when the middle covers the owner", OwnerPlace::BesideWhenCovering, OwnerAt::LeftOfMiddle,
     XAt::RightOfOwner, YAt::WorkCentre},
    {"over the owner, kept whole on the work area", OwnerPlace::Over, OwnerAt::NearLeftEdge,
     XAt::OverOwnerKeptOnTheWorkArea, YAt::OwnerCentre},
    {"over a hidden owner: the middle of the screen", OwnerPlace::Over, OwnerAt::Hidden, XAt::WorkCentre,
     YAt::WorkCentre},
};

TEST(DialogWindow, OpensBesideOrOverItsOwnerAndWholeOnTheWorkArea) {
    const RECT work = workArea();
    const int ownerWidth = 120, ownerHeight = 420;
    const int middle = (work.left + work.right) / 2;
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        RECT ownerPlace{};
        switch (c.owner) {
            case OwnerAt::NearRightEdge:
                ownerPlace = {work.right - ownerWidth - 10, work.top + 40, work.right - 10,
                              work.top + 40 + ownerHeight};
                break;
            case OwnerAt::LeftOfMiddle:
                ownerPlace = {middle - ownerWidth, work.top + 60, middle, work.top + 60 + ownerHeight};
                break;
            default:
                ownerPlace = {work.left + 10, work.top + 40, work.left + 10 + ownerWidth, work.top + 40 + ownerHeight};
                break;
        }
        BarStandIn owner;
        if (c.owner != OwnerAt::None) {
            ASSERT_TRUE(owner.make(ownerPlace, c.owner != OwnerAt::Hidden));
        }
        ProbeDialog dialog(owner.handle());
        ASSERT_TRUE(dialog.open(c.where));

        const RECT placed = windowRect(dialog.handle());
        const RECT bar = windowRect(owner.handle());
        const int width = placed.right - placed.left, height = placed.bottom - placed.top;
        const int gap = scaleToDpi(8, windowDpi(dialog.handle()));
        switch (c.x) {
            case XAt::RightOfOwner:
                EXPECT_EQ(placed.left, bar.right + gap);
                break;
            case XAt::LeftOfOwner:
                EXPECT_EQ(placed.right, bar.left - gap);
                break;
            case XAt::WorkCentre:
                EXPECT_EQ(placed.left, work.left + (work.right - work.left - width) / 2);
                break;
            case XAt::OverOwnerKeptOnTheWorkArea:
                // Wider than the bar at the screen's left edge: centred over it would stick out.
                ASSERT_LT((bar.left + bar.right - width) / 2, work.left);
                EXPECT_EQ(placed.left, work.left);
                break;
        }
        switch (c.y) {
            case YAt::OwnerTop:
                EXPECT_EQ(placed.top, bar.top);
                break;
            case YAt::WorkCentre:
                EXPECT_EQ(placed.top, work.top + (work.bottom - work.top - height) / 2);
                break;
            case YAt::OwnerCentre:
                EXPECT_EQ(placed.top, (bar.top + bar.bottom - height) / 2);
                break;
        }
        // Its client area is the design size at the window's resolution.
        RECT client{};
        ::GetClientRect(dialog.handle(), &client);
        const int dpi = windowDpi(dialog.handle());
        EXPECT_EQ(client.right, scaleToDpi(kProbeClient.cx, dpi));
        EXPECT_EQ(client.bottom, scaleToDpi(kProbeClient.cy, dpi));
    }
}

struct CloseCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool closeWhileGoing;
};

constexpr CloseCase kCloses[] = {
    {"Escape", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), false},
    {"the close box", WM_CLOSE, 0, false},
    {"Escape, and the closing report asks again", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), true},
    {"the close box, and the closing report asks again", WM_CLOSE, 0, true},
};

TEST(DialogWindow, EscapeAndTheCloseBoxCloseItAndItsGoingIsReportedOnce) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        dialog.closeWhileGoing = c.closeWhileGoing;
        ASSERT_TRUE(dialog.open(OwnerPlace::Beside));
        ::SendMessageW(dialog.handle(), c.message, c.wParam, 0);
        EXPECT_EQ(dialog.handle(), nullptr);
        EXPECT_EQ(dialog.destroyings, 1);
        // Opening again makes it anew.
        ASSERT_TRUE(dialog.open(OwnerPlace::Beside));
        EXPECT_NE(dialog.handle(), nullptr);
    }
}

TEST(DialogWindow, TheControlThatHadTheKeyboardGetsItBackWithTheWindow) {
    ProbeDialog dialog;
    ASSERT_TRUE(dialog.open(OwnerPlace::Beside));
    ASSERT_TRUE(pumpUntil([&] { return ::GetFocus() == dialog.control(FirstBox); }));
    ::SetFocus(dialog.control(SecondBox));

    ProbeDialog other;
    ASSERT_TRUE(other.open(OwnerPlace::Over));
    ASSERT_TRUE(pumpUntil([&] { return ::GetActiveWindow() == other.handle(); }));

    dialog.bringToFront();
    EXPECT_TRUE(pumpUntil([&] { return ::GetFocus() == dialog.control(SecondBox); }));
}

}  // namespace
}  // namespace tolvane::win32
