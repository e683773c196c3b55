// The bar window for real: its verbs, its frame, the menu inside it, and a change of
// resolution that rebuilds the menu at once.
#include "win32/bar/bar_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include "core/json/json_document.hpp"
#include "core/platform/dpi_scale.hpp"
#include "core/presets/menu_building.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "menu_image_files.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/files/win32_file_system.hpp"

namespace tolvane::win32 {
namespace {

class RecordingBarEvents final : public platform::BarWindowEvents {
public:
    std::vector<bool> gestures;
    int resolutionChanges = 0;
    std::function<void()> onResolutionChanged;

    void userMoveSize(bool started) override { gestures.push_back(started); }
    void resolutionChanged() override {
        ++resolutionChanges;
        if (onResolutionChanged) onResolutionChanged();
    }
    int coverDoubleClicks = 0;
    std::vector<bool> coverButtons;
    void coverDoubleClicked() override { ++coverDoubleClicks; }
    void coverLeftButton(bool pressed) override { coverButtons.push_back(pressed); }
};

// A bar made and shown at a known place, as the program's owner leaves it after start-up.
class BarWindowTest : public testing::Test {
protected:
    static constexpr platform::Rect kPlace{100, 120, 60, 300};
    Win32Timers timers;
    fakes::RecordingMenuEvents menuEvents;
    RecordingBarEvents events;
    BarWindow bar{timers, menuEvents, events};

    void SetUp() override {
        ASSERT_TRUE(bar.create());
        bar.setGeometry(kPlace);
        bar.setVisible(true);
    }
    LONG_PTR extendedStyle() const { return ::GetWindowLongPtrW(bar.handle(), GWL_EXSTYLE); }
};

TEST(BarWindow, IsCreatedHiddenAndShowsWhereItIsPut) {
    Win32Timers timers;
    fakes::RecordingMenuEvents menuEvents;
    RecordingBarEvents events;
    BarWindow bar{timers, menuEvents, events};
    ASSERT_TRUE(bar.create());
    EXPECT_FALSE(bar.visible());
    bar.setGeometry({100, 120, 60, 300});
    EXPECT_EQ(bar.geometry(), (platform::Rect{100, 120, 60, 300}));
    bar.setVisible(true);
    EXPECT_TRUE(bar.visible());
    bar.setVisible(false);
    EXPECT_FALSE(bar.visible());
}

TEST_F(BarWindowTest, OpacityAboveOpaqueIsClampedAndKeepsTheOtherStyleBits) {
    const LONG_PTR before = extendedStyle();
    bar.setOpacity(300);
    EXPECT_EQ(extendedStyle(), before | WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(bar.handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
}

TEST_F(BarWindowTest, TopmostIsTurnedOffAndOnAgain) {
    bar.setTopmost(false);
    EXPECT_EQ(extendedStyle() & WS_EX_TOPMOST, 0);
    bar.setTopmost(true);
    EXPECT_NE(extendedStyle() & WS_EX_TOPMOST, 0);
}

TEST_F(BarWindowTest, TheFrameResizesTheTopBandMovesAndTheInsideIsTheMenus) {
    struct Case {
        int x, y;
        LRESULT zone;
    };
    // The bar spans x 100..159 and y 120..419.
    for (const Case& c :
         {Case{101, 250, HTLEFT}, Case{158, 419, HTBOTTOMRIGHT}, Case{130, 130, HTCAPTION}, Case{130, 250, HTCLIENT}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        EXPECT_EQ(::SendMessageW(bar.handle(), WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.zone);
    }
}

TEST_F(BarWindowTest, TheMenuSitsInsideTheFrameAndFollowsAResize) {
    HWND content = bar.menuWindow().handle();
    ASSERT_TRUE(content);
    EXPECT_EQ(::GetParent(content), bar.handle());
    bar.setGeometry({100, 120, 70, 320});
    RECT client{}, place{};
    ::GetClientRect(bar.handle(), &client);
    ::GetWindowRect(content, &place);
    ::MapWindowPoints(nullptr, bar.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 4);
    EXPECT_EQ(place.top, 4);
    EXPECT_EQ(place.right, client.right - 4);
    EXPECT_EQ(place.bottom, client.bottom - 4);
}

TEST_F(BarWindowTest, SizeLimitsClampItsOwnMovesAndTheSystemsTracking) {
    bar.setSizeLimits({30, 80, 100, 400});
    bar.setGeometry({100, 120, 200, 50});  // too wide and too low
    EXPECT_EQ(bar.geometry(), (platform::Rect{100, 120, 80, 100}));
    MINMAXINFO info{};
    ::SendMessageW(bar.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 30);
    EXPECT_EQ(info.ptMaxTrackSize.x, 80);
    EXPECT_EQ(info.ptMinTrackSize.y, 100);
    EXPECT_EQ(info.ptMaxTrackSize.y, 400);
}

TEST_F(BarWindowTest, ANewResolutionRebuildsTheMenuAtOnce) {
    // The owner builds the menu again when told, as after any load, at the bar's new resolution.
    json::JsonDocument document;
    ASSERT_TRUE(document.loadTextW(uR"({"menuTextShow": true, "menusFont": {"size": 9}, "items": {"文件": {}}})"));
    Win32FileSystem files;
    auto build = [&] {
        presets::buildMenu(document, {bar.menuWindow().menu(), bar.menuWindow().images(), files}, u"C:\\", bar.dpi());
    };
    events.onResolutionChanged = build;
    build();
    const int headerAt96 = bar.menuWindow().menu().groupHeight();

    RECT suggested{100, 120, 100 + 90, 120 + 450};
    ::SendMessageW(bar.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(events.resolutionChanges, 1);
    EXPECT_EQ(bar.dpi(), 144);
    EXPECT_EQ(bar.menuWindow().dpi(), 144);
    // The header margin and the font both grow by half.
    EXPECT_NEAR(bar.menuWindow().menu().groupHeight(), headerAt96 * 3 / 2, 2) << headerAt96;
    EXPECT_EQ(bar.menuWindow().menu().metrics(), menu::MenuMetrics::atDpi(144));
    EXPECT_EQ(bar.geometry(), (platform::Rect{100, 120, 90, 450}));
}

TEST_F(BarWindowTest, AGestureOnTheFrameIsReportedWhenItStartsAndEnds) {
    // The band along the top, held and let go.
    ::SendMessageW(bar.handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(130, 130));
    ::SendMessageW(bar.handle(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(events.gestures, (std::vector<bool>{true, false}));
}

// Mini mode: the picture's own size plus the frame; bytes that are no image still give
// a cover to double-click; all of the cover answers the mouse.
TEST_F(BarWindowTest, TheCoverTakesThePlaceOfTheMenuAndReportsItsClicks) {
    RECT window{}, client{};
    ::GetWindowRect(bar.handle(), &window);
    ::GetClientRect(bar.handle(), &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;

    test_images::Picture picture(40, 30, 0xFF3366CC);
    const std::string png = test_images::encodePicture(picture, GUID_ContainerFormatPng, GUID_WICPixelFormat32bppBGRA);
    ASSERT_FALSE(png.empty());
    const int dpi = bar.dpi();
    EXPECT_EQ(bar.showCover(png), (platform::Size{platform::scaleToDpi(40, dpi) + frameWidth,
                                                  platform::scaleToDpi(30, dpi) + frameHeight}));
    EXPECT_FALSE(::IsWindowVisible(bar.menuWindow().handle()));
    const platform::Size fallback = bar.showCover("not an image");
    EXPECT_GT(fallback.width, frameWidth);
    EXPECT_GT(fallback.height, frameHeight);

    bar.setGeometry({kPlace.left, kPlace.top, fallback.width, fallback.height});
    EXPECT_EQ(::SendMessageW(bar.handle(), WM_NCHITTEST, 0, MAKELPARAM(kPlace.left + 1, kPlace.top + 1)), HTCLIENT);
    ::SendMessageW(bar.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::SendMessageW(bar.handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ::SendMessageW(bar.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(events.coverButtons, (std::vector<bool>{true, false}));
    EXPECT_EQ(events.coverDoubleClicks, 1);

    bar.hideCover();
    EXPECT_TRUE(::IsWindowVisible(bar.menuWindow().handle()));
    ::SendMessageW(bar.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_EQ(events.coverDoubleClicks, 1);
}

}  // namespace
}  // namespace tolvane::win32
