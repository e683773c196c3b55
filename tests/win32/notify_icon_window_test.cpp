// The notification-area icon's window for real: what it asks of the shell (recorded,
// and against the real shell where Wine has one), its mouse messages, and the icon
// added again when the shell broadcasts "TaskbarCreated".
#include "win32/tray/notify_icon_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_pump.hpp"

namespace tolvane::win32 {
namespace {

// What the window asked of the shell, answered as the test decides.
struct ShellCalls {
    struct Call {
        DWORD verb;
        HWND window;
        UINT id;
        UINT flags;
        UINT callbackMessage;
        std::wstring tip;
    };
    std::vector<Call> calls;
    bool accept = true;

    NotifyIconCall recorder() {
        return [this](DWORD verb, const NOTIFYICONDATAW& data) {
            calls.push_back({verb, data.hWnd, data.uID, data.uFlags, data.uCallbackMessage, data.szTip});
            return accept;
        };
    }
    std::vector<DWORD> verbs() const {
        std::vector<DWORD> result;
        for (const Call& call : calls) result.push_back(call.verb);
        return result;
    }
};

UINT taskbarCreated() { return ::RegisterWindowMessageW(L"TaskbarCreated"); }

// Announces a new shell to every top-level window, as Explorer does when it starts.
void broadcastTaskbarCreated() { ::PostMessageW(HWND_BROADCAST, taskbarCreated(), 0, 0); }

// Answers whether the shell holds the window's icon: only a held icon can be modified.
bool shellHolds(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = kNotifyIconId;
    data.uFlags = NIF_TIP;
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

class NotifyIconWindowTest : public testing::Test {
protected:
    ShellCalls shell;
    NotifyIconWindow window;
    void SetUp() override { ASSERT_TRUE(window.create({.shell = shell.recorder()})); }
};

TEST_F(NotifyIconWindowTest, AddsModifiesAndRemovesItsOneIcon) {
    EXPECT_FALSE(::IsWindowVisible(window.handle()));
    ASSERT_TRUE(window.addIcon(u"Tolvane 托盘"));
    EXPECT_TRUE(window.shown());
    ASSERT_TRUE(window.setTip(u"新提示"));
    window.removeIcon();
    EXPECT_FALSE(window.shown());

    ASSERT_EQ(shell.verbs(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_DELETE}));
    for (const auto& call : shell.calls) {
        EXPECT_EQ(call.window, window.handle());
        EXPECT_EQ(call.id, 1u);
    }
    const auto& add = shell.calls[0];
    EXPECT_EQ(add.flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(add.callbackMessage, 0x2DA5u);
    EXPECT_EQ(add.tip, L"Tolvane 托盘");
    EXPECT_EQ(shell.calls[1].tip, L"新提示");

    // Nothing more to remove, and a new shell gets nothing back.
    window.removeIcon();
    ::SendMessageW(window.handle(), taskbarCreated(), 0, 0);
    EXPECT_EQ(shell.calls.size(), 3u);
}

TEST_F(NotifyIconWindowTest, ATipLongerThanTheShellHoldsIsCut) {
    ASSERT_TRUE(window.addIcon(std::u16string(300, u'字')));
    EXPECT_EQ(shell.calls.at(0).tip, std::wstring(127, L'字'));
}

TEST_F(NotifyIconWindowTest, ARefusedAddIsReportedAndTriedAgainWhenTheShellAnnouncesItself) {
    shell.accept = false;
    EXPECT_FALSE(window.addIcon(u"Tolvane"));
    EXPECT_FALSE(window.shown());
    EXPECT_FALSE(window.setTip(u"not shown"));
    EXPECT_EQ(shell.verbs(), std::vector<DWORD>{NIM_ADD});

    shell.accept = true;
    broadcastTaskbarCreated();
    ASSERT_TRUE(test::pumpUntil([&] { return window.shown(); }));
    EXPECT_EQ(shell.calls.back().verb, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(shell.calls.back().tip, L"not shown");  // the latest tip
}

TEST_F(NotifyIconWindowTest, AShownIconIsAddedAfreshWhenTheShellAnnouncesItself) {
    ASSERT_TRUE(window.addIcon(u"Tolvane"));
    shell.calls.clear();
    broadcastTaskbarCreated();
    ASSERT_TRUE(test::pumpUntil([&] { return shell.calls.size() >= 2; }));
    EXPECT_EQ(shell.verbs(), (std::vector<DWORD>{NIM_DELETE, NIM_ADD}));
    EXPECT_TRUE(window.shown());
}

TEST_F(NotifyIconWindowTest, TheIconGoesWithItsWindow) {
    {
        NotifyIconWindow other;
        ASSERT_TRUE(other.create({.shell = shell.recorder()}));
        ASSERT_TRUE(other.addIcon(u"Tolvane"));
    }
    EXPECT_EQ(shell.verbs(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
}

TEST_F(NotifyIconWindowTest, MouseMessagesOnTheIconReachTheHandler) {
    std::vector<UINT> heard;
    window.setMouseHandler([&](const NotifyIconMouse& mouse) { heard.push_back(mouse.message); });
    for (UINT message : {WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE})
        EXPECT_EQ(::SendMessageW(window.handle(), kNotifyIconMessage, kNotifyIconId, message), 0);
    EXPECT_EQ(heard, (std::vector<UINT>{WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE}));

    // A message posted the way the shell sends it carries where the pointer was.
    ::SetCursorPos(321, 234);
    POINT at{};
    window.setMouseHandler([&](const NotifyIconMouse& mouse) { at = mouse.at; });
    ::PostMessageW(window.handle(), kNotifyIconMessage, kNotifyIconId, WM_RBUTTONUP);
    ASSERT_TRUE(test::pumpUntil([&] { return at.x != 0; }));
    EXPECT_EQ(at.x, 321);
    EXPECT_EQ(at.y, 234);
}

// The real shell. Wine holds icons only while a notification area exists; where it
// refuses the icon, the refusal is what the window reports.
TEST(NotifyIconWindowShell, TheRealShellHoldsTheIconAndGetsItBackAfterAnAnnouncement) {
    NotifyIconWindow window;
    ASSERT_TRUE(window.create());
    if (!window.addIcon(u"Tolvane 托盘")) {
        EXPECT_FALSE(window.shown());
        GTEST_SKIP() << "this shell has no notification area: the refused add was reported";
    }
    EXPECT_TRUE(shellHolds(window.handle()));
    EXPECT_TRUE(window.setTip(u"新提示"));

    // The shell forgets the icon, as a restarted one would, and announces itself.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window.handle();
    data.uID = kNotifyIconId;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_FALSE(shellHolds(window.handle()));
    broadcastTaskbarCreated();
    EXPECT_TRUE(test::pumpUntil([&] { return shellHolds(window.handle()); }));

    window.removeIcon();
    EXPECT_FALSE(shellHolds(window.handle()));
}

}  // namespace
}  // namespace tolvane::win32
