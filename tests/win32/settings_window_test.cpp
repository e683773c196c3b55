#include "win32/settings_window/settings_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings_window/autostart.hpp"
#include "core/settings_window/settings_window_model.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_preset_document_store.hpp"
#include "fakes/fake_settings_window_ports.hpp"
#include "fakes/fake_shell_services.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/files/win32_file_system.hpp"
#include "win32/procutil/win32_shell_services.hpp"

namespace tolvane::win32 {
namespace {

using Store = fakes::FakePresetDocumentStore::Store;

constexpr char16_t kDocument[] = u"C:\\Tolvane\\preset\\default\\config.json";

// The real window with a fake bar behind it, owned by a plain top-level window.
class SettingsWindowTest : public testing::Test {
protected:
    // Hidden: under Wine without a window manager every visible window of a caption or with
    // owned windows takes two seconds to go away.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"bar", WS_POPUP, 100, 100, 60, 300, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    fakes::FakeFileSystem files;
    fakes::FakeShellServices shell{&files};
    fakes::FakePresetDocumentStore store;
    fakes::FakeSettingsHost host;
    SettingsWindow window{owner};
    std::optional<settings_window::ShownOpacity> shownAtOpening = settings_window::ShownOpacity{kDocument, 200};
    settings_window::SettingsWindowModel model{{window, host, store, shell, files}, {u"Tolvane.exe", u"C:\\Tolvane"}};

    void SetUp() override {
        ASSERT_TRUE(owner);
        window.bind(&model);
        host.shown = shownAtOpening;
        model.open();
        ASSERT_TRUE(window.handle());
    }
    void TearDown() override {
        if (window.handle()) ::DestroyWindow(window.handle());
        ::DestroyWindow(owner);
    }
    HWND control(int id) { return ::GetDlgItem(window.handle(), id); }
    std::u16string text(HWND w) {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(w, buffer, 256);
        return fromWide(buffer);
    }
    std::u16string text(int id) { return text(control(id)); }
    bool checked() { return ::SendMessageW(control(AutostartBox), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Hands a key to the dialog keys as the message loop does; the focused control's id after it.
    int press(WPARAM key) {
        MSG message{};
        message.hwnd = ::GetFocus();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        EXPECT_TRUE(::IsDialogMessageW(window.handle(), &message));
        return ::GetDlgCtrlID(::GetFocus());
    }
    void type(const wchar_t* characters) {
        for (const wchar_t* c = characters; *c; ++c) ::SendMessageW(control(OpacityBox), WM_CHAR, *c, 0);
    }
    // Turns the wheel by delta with the mouse at a screen point.
    void wheel(int delta, POINT at) {
        ::SendMessageW(control(OpacityBox), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
    }
    POINT middleOf(HWND w) {
        RECT r{};
        ::GetWindowRect(w, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(SettingsWindowTest, ShowsItsControlsOnceOwnedByTheBarWithoutDisablingIt) {
    EXPECT_EQ(text(window.handle()), u"设置");
    EXPECT_EQ(text(WindowGroup), u"窗口");
    EXPECT_EQ(text(OpacityLabel), u"透明度(0-255):");
    EXPECT_EQ(text(OpacityBox), u"200");
    EXPECT_EQ(text(AutostartBox), u"开机自启");
    EXPECT_EQ(text(SaveButton), u"保存");
    EXPECT_EQ(text(SettingsProblemLine), u"");
    EXPECT_FALSE(checked());
    EXPECT_TRUE(::IsWindowVisible(window.handle()));
    EXPECT_EQ(::GetWindow(window.handle(), GW_OWNER), owner);
    EXPECT_TRUE(::IsWindowEnabled(owner));  // not modal: the bar goes on taking clicks
    HWND first = window.handle();
    model.open();  // from the bar's menu again: the same window comes to the front
    EXPECT_EQ(window.handle(), first);
    EXPECT_EQ(::GetForegroundWindow(), first);

    // The controls fit the client area, scaled for the window's resolution.
    RECT client{};
    ::GetClientRect(window.handle(), &client);
    const int dpi = windowDpi(window.handle());
    EXPECT_EQ(client.right, scaleToDpi(SettingsWindow::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, scaleToDpi(SettingsWindow::kClientHeight, dpi));
    RECT save{};
    ::GetWindowRect(control(SaveButton), &save);
    ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&save), 2);
    EXPECT_EQ(save.left, scaleToDpi(352, dpi));
    EXPECT_LE(save.bottom, client.bottom);
    EXPECT_EQ(::SendMessageW(control(OpacityBox), WM_GETFONT, 0, 0),
              ::SendMessageW(control(SaveButton), WM_GETFONT, 0, 0));
}

TEST_F(SettingsWindowTest, TabGoesFromTheOpacityBoxRoundTheControls) {
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), OpacityBox);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) order.push_back(press(VK_TAB));
    EXPECT_EQ(order, (std::vector<int>{AutostartBox, SaveButton, OpacityBox}));
}

TEST_F(SettingsWindowTest, TypedDigitsAndTheWheelPreviewAndAreClamped) {
    type(L"9");  // replaces the selected value; too faint for the bar, so not previewed
    type(L"0");
    EXPECT_EQ(host.previews, (std::vector{90}));
    type(L"0");  // past the range: stays as typed, off the bar
    EXPECT_EQ(text(OpacityBox), u"900");
    EXPECT_EQ(host.previews, (std::vector{90}));

    wheel(-120, middleOf(control(OpacityBox)));  // steps from what was typed, clamped
    EXPECT_EQ(text(OpacityBox), u"245");
    EXPECT_EQ(host.previews, (std::vector{90, 255, 245}));
    wheel(-120, middleOf(control(SaveButton)));  // not over the box
    EXPECT_EQ(text(OpacityBox), u"245");
    type(L"1");  // typing goes on after the value the wheel put there
    EXPECT_EQ(text(OpacityBox), u"2451");
    EXPECT_EQ(press(VK_TAB), AutostartBox);  // leaving the box clamps what it holds
    EXPECT_EQ(text(OpacityBox), u"255");
}

TEST_F(SettingsWindowTest, EscapeAndTheCloseButtonCloseWithoutSavingAndOpeningAgainMakesItAnew) {
    type(L"5");
    press(VK_ESCAPE);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_FALSE(model.isOpen());
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(store.stores.empty());

    host.shown = settings_window::ShownOpacity{kDocument, 255};
    model.open();
    ASSERT_TRUE(window.handle());
    EXPECT_EQ(text(OpacityBox), u"255");

    ::SendMessageW(window.handle(), WM_CLOSE, 0, 0);  // the title bar's close button
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(host.closes, 2);
}

TEST_F(SettingsWindowTest, SaveStoresTheOpacityAndClosesOrSaysWhyItCannot) {
    type(L"77");
    store.succeeds = false;
    ::SendMessageW(control(SaveButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(window.handle());
    EXPECT_EQ(text(SettingsProblemLine), settings_window::kSaveFailed);

    store.succeeds = true;
    press(VK_RETURN);  // Enter saves as the button does
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDocument, u"opacity", 77}}));
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(host.closes, 1);
}

TEST_F(SettingsWindowTest, TheCheckBoxShowsWhetherTheShortcutExists) {
    ::SendMessageW(control(AutostartBox), BM_CLICK, 0, 0);
    EXPECT_TRUE(checked());
    shell.removeSucceeds = false;
    ::SendMessageW(control(AutostartBox), BM_CLICK, 0, 0);
    EXPECT_TRUE(checked());
    EXPECT_EQ(text(SettingsProblemLine), settings_window::kAutostartRemoveFailed);
    shell.removeSucceeds = true;
    ::SendMessageW(control(AutostartBox), BM_CLICK, 0, 0);
    EXPECT_FALSE(checked());
    EXPECT_EQ(text(SettingsProblemLine), u"");
}

class SettingsWindowWithoutPreset : public SettingsWindowTest {
protected:
    SettingsWindowWithoutPreset() { shownAtOpening.reset(); }
};

TEST_F(SettingsWindowWithoutPreset, TheOpacityCannotBeEdited) {
    EXPECT_EQ(text(OpacityBox), u"");
    EXPECT_FALSE(::IsWindowEnabled(control(OpacityBox)));
    EXPECT_FALSE(::IsWindowEnabled(control(SaveButton)));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), AutostartBox);
}

// The shortcut for real, in the user's Startup folder as the shell names it.
TEST(Autostart, CreatesAndRemovesItsShortcutInTheStartupFolder) {
    Win32ShellServices shell;
    Win32FileSystem files;
    const std::optional<std::u16string> folder = shell.startupFolder();
    ASSERT_TRUE(folder);
    const DWORD attributes = ::GetFileAttributesW(toWide(*folder).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);

    settings_window::Autostart autostart(shell, files, {u"Tolvane.exe", u"C:\\程序\\Tolvane"});
    const std::u16string link = *autostart.linkPath();
    ASSERT_FALSE(autostart.enabled());
    ASSERT_EQ(autostart.toggle(), settings_window::AutostartChange::Created);
    EXPECT_TRUE(autostart.enabled());
    ShortcutContents contents;
    ASSERT_TRUE(readShortcut(link, contents));
    EXPECT_EQ(contents.targetPath, u"C:\\程序\\Tolvane\\Tolvane.exe");
    EXPECT_EQ(contents.description, u"Tolvane");
    EXPECT_EQ(contents.arguments, u"");
    EXPECT_EQ(contents.workingDirectory, u"");

    EXPECT_EQ(autostart.toggle(), settings_window::AutostartChange::Removed);
    EXPECT_FALSE(autostart.enabled());
    EXPECT_EQ(::GetFileAttributesW(toWide(link).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(shell.removeShortcut(link));  // nothing left to remove
}

}  // namespace
}  // namespace tolvane::win32
