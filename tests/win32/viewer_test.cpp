#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/viewer/process_viewer.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_shell_services.hpp"
#include "fakes/fake_viewer_ports.hpp"
#include "waiting_child.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/viewer/viewer_window.hpp"
#include "win32/viewer/win32_process_inspector.hpp"

namespace tolvane::win32 {
namespace {

using platform::ProcessId;
using platform::WindowId;

using test::WaitingChild;

// The command line once the child has set up its process parameters.
std::u16string commandLineOnceReady(const Win32ProcessInspector& inspector, ProcessId pid) {
    std::u16string text;
    (void)test::waitFor([&] { return !(text = inspector.processCommandLine(pid)).empty(); });
    return text;
}

TEST(Win32ProcessInspector, ReadsAnotherProcesssCommandLine) {
    Win32ProcessInspector inspector;
    WaitingChild child(L"\"记事本 参数.txt\" -x=1");
    ASSERT_NE(child.pid(), ProcessId::None);
    EXPECT_EQ(commandLineOnceReady(inspector, child.pid()), child.commandLine());
}

TEST(Win32ProcessInspector, ReadsACommandLineOfMoreThan32767Bytes) {
    Win32ProcessInspector inspector;
    WaitingChild child(std::wstring(20'000, L'y') + L" end");  // 40000 bytes and more
    ASSERT_NE(child.pid(), ProcessId::None);
    std::u16string text = commandLineOnceReady(inspector, child.pid());
    EXPECT_GT(text.size() * 2, 32767u);
    EXPECT_EQ(text, child.commandLine());
}

TEST(Win32ProcessInspector, SeesRunningProcessesAndNotEndedOnes) {
    Win32ProcessInspector inspector;
    ProcessId self{::GetCurrentProcessId()};
    EXPECT_TRUE(inspector.pidExists(self));
    EXPECT_FALSE(inspector.pidExists(ProcessId::None));
    EXPECT_GE(inspector.processHandleCount(self), 0);  // Wine reports 0 handles for every process
    EXPECT_EQ(inspector.processHandleCount(ProcessId{0x7FFFFFF0}), -1);
    EXPECT_EQ(inspector.processCommandLine(self), fromWide(::GetCommandLineW()));

    WaitingChild child;
    ASSERT_NE(child.pid(), ProcessId::None);
    EXPECT_TRUE(inspector.pidExists(child.pid()));
    EXPECT_GE(inspector.processHandleCount(child.pid()), 0);
    ASSERT_TRUE(child.end());
    EXPECT_FALSE(inspector.pidExists(child.pid()));
    EXPECT_EQ(inspector.processCommandLine(child.pid()), u"");
    auto ids = runningProcessIds();
    ASSERT_TRUE(ids);
    EXPECT_NE(std::find(ids->begin(), ids->end(), ::GetCurrentProcessId()), ids->end());
}

// The real window with fake process facts.
class ViewerWindowTest : public testing::Test {
protected:
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessInspector inspector;
    fakes::FakeShellServices shell;
    Win32Timers timers;
    ViewerWindow window{timers};
    viewer::ProcessViewer viewer{{processes, desktop, inspector, shell, window}};

    void SetUp() override {
        ASSERT_TRUE(window.create());
        window.bind(&viewer);
        processes.processes = {{u"notepad.exe", ProcessId{1234}}};
        processes.imagePaths[ProcessId{1234}] = u"C:\\windows\\notepad.exe";
        inspector.running = {ProcessId{1234}};
        inspector.commandLines[ProcessId{1234}] = u"notepad 说明.txt";
        inspector.handleCounts[ProcessId{1234}] = 42;
    }
    std::u16string text(int id) {
        wchar_t buffer[512] = {};
        ::GetDlgItemTextW(window.handle(), id, buffer, 512);
        return fromWide(buffer);
    }
    std::u16string caption() {
        wchar_t buffer[512] = {};
        ::GetWindowTextW(window.handle(), buffer, 512);
        return fromWide(buffer);
    }
    // Dispatches this thread's messages until `done` holds, for at most ten seconds; true once it holds.
    template <class Done>
    bool pumpUntil(Done done) {
        const ULONGLONG deadline = ::GetTickCount64() + 10'000;
        MSG message{};
        while (!done()) {
            if (::GetTickCount64() >= deadline) return false;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
            ::Sleep(10);
        }
        return true;
    }
    // Dispatches messages until a timer of the test's own has fired once after `periodMs`.
    bool pumpThrough(UINT periodMs) {
        static bool fired;
        fired = false;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, periodMs, [](HWND, UINT, UINT_PTR, DWORD) { fired = true; });
        if (!timer) return false;
        const bool done = pumpUntil([] { return fired; });
        ::KillTimer(nullptr, timer);
        return done;
    }
};

TEST_F(ViewerWindowTest, ShowsTheDesignTextsAndTheValuesInTheirBoxes) {
    EXPECT_EQ(caption(), u"");
    EXPECT_EQ(text(GroupBox), u"基本信息");
    EXPECT_EQ(text(BrowseButton), u"浏览");
    EXPECT_EQ(text(ActivateButton), u"激活");
    EXPECT_EQ(text(TerminateButton), u"终止");
    for (int id : {NameBox, ProcessIdValue, WindowValue, HandleCountValue, PathBox, CommandLineBox})
        EXPECT_EQ(text(id), u"") << id;

    desktop.mainWindows[ProcessId{1234}] = WindowId{777};
    viewer.start({u"1234"});
    EXPECT_EQ(caption(), u"进程查看: notepad.exe");
    EXPECT_EQ(text(NameBox), u"notepad.exe");
    EXPECT_EQ(text(ProcessIdValue), u"1234");
    EXPECT_EQ(text(WindowValue), u"777");
    EXPECT_EQ(text(HandleCountValue), u"42");
    EXPECT_EQ(text(PathBox), u"C:\\windows\\notepad.exe");
    EXPECT_EQ(text(CommandLineBox), u"notepad 说明.txt");
}

TEST_F(ViewerWindowTest, ControlsSitAtTheirPlacesInsideTheClientArea) {
    HDC screen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    if (dpi != 96) GTEST_SKIP() << "positions are checked at 96 dots per inch";
    struct Place {
        int id;
        RECT expected;  // client coordinates
    };
    const Place places[] = {
        {GroupBox, {9, 7, 337, 182}},           {NameBox, {66, 24, 319, 48}},
        {ProcessIdValue, {66, 49, 114, 73}},    {WindowValue, {166, 54, 231, 70}},
        {HandleCountValue, {284, 55, 319, 70}}, {PathBox, {49, 84, 289, 105}},
        {BrowseButton, {293, 80, 325, 104}},    {CommandLineBox, {74, 116, 327, 173}},
        {ActivateButton, {228, 184, 277, 208}}, {TerminateButton, {284, 184, 333, 208}},
    };
    RECT client{};
    ::GetClientRect(window.handle(), &client);
    for (const Place& place : places) {
        HWND control = ::GetDlgItem(window.handle(), place.id);
        ASSERT_TRUE(control) << place.id;
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, place.expected.left) << place.id;
        EXPECT_EQ(r.top, place.expected.top) << place.id;
        EXPECT_EQ(r.right, place.expected.right) << place.id;
        EXPECT_EQ(r.bottom, place.expected.bottom) << place.id;
        EXPECT_LE(r.right, client.right) << place.id;
        EXPECT_LE(r.bottom, client.bottom) << place.id;
    }
}

TEST_F(ViewerWindowTest, ButtonsReachTheViewer) {
    desktop.mainWindows[ProcessId{1234}] = WindowId{777};
    viewer.start({u"1234"});
    ::SendDlgItemMessageW(window.handle(), BrowseButton, BM_CLICK, 0, 0);
    ::SendDlgItemMessageW(window.handle(), ActivateButton, BM_CLICK, 0, 0);
    ::SendDlgItemMessageW(window.handle(), TerminateButton, BM_CLICK, 0, 0);
    EXPECT_EQ(shell.shownInFolder, std::vector<std::u16string>{u"C:\\windows\\notepad.exe"});
    EXPECT_EQ(desktop.activated, std::vector{WindowId{777}});
    EXPECT_EQ(desktop.broughtToFront, std::vector{WindowId{777}});
    EXPECT_EQ(processes.terminated, std::vector{ProcessId{1234}});
}

TEST_F(ViewerWindowTest, WindowSearchRunsOnTheTimerUntilFound) {
    viewer.start({u"1234"});
    EXPECT_EQ(text(WindowValue), u"0");
    EXPECT_EQ(text(HandleCountValue), u"42");
    ASSERT_TRUE(pumpUntil([&] { return desktop.windowSearches >= 2; })) << desktop.windowSearches;
    desktop.mainWindows[ProcessId{1234}] = WindowId{888};
    ASSERT_TRUE(pumpUntil([&] { return text(WindowValue) == u"888"; }));
    const int searches = desktop.windowSearches;
    // Three search periods pass on a timer of the test's own: the search timer is stopped.
    ASSERT_TRUE(pumpThrough(3 * viewer::ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_EQ(desktop.windowSearches, searches);
}

}  // namespace
}  // namespace tolvane::win32
