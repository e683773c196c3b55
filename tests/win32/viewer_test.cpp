#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/viewer/process_viewer.hpp"
#include "fakes/fake_desktop.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_viewer_ports.hpp"
#include "message_pump.hpp"
#include "temp_directory.hpp"
#include "waiting_child.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/viewer/viewer_window.hpp"
#include "win32/viewer/win32_folder_opener.hpp"
#include "win32/viewer/win32_process_end_watch.hpp"
#include "win32/viewer/win32_process_inspector.hpp"

namespace tolvane::win32 {
namespace {

using platform::ProcessId;
using platform::WindowId;

using test::pumpUntil;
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

TEST(Win32ProcessInspector, EndsAProcessWithTheCodeGiven) {
    Win32ProcessInspector inspector;
    WaitingChild child;
    ASSERT_NE(child.pid(), ProcessId::None);
    ASSERT_TRUE(inspector.endProcess(child.pid(), viewer::kEndedExitCode));
    ASSERT_EQ(::WaitForSingleObject(child.process(), 10'000), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(::GetExitCodeProcess(child.process(), &code));
    EXPECT_EQ(code, 1u);
    EXPECT_FALSE(inspector.endProcess(ProcessId{0x7FFFFFF0}, 1));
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

TEST(Win32ProcessEndWatch, ReportsTheEndWithItsExitCodeOnThisThread) {
    Win32ProcessEndWatch watch;
    WaitingChild child;
    ASSERT_NE(child.pid(), ProcessId::None);
    std::optional<std::uint32_t> reported;
    int reports = 0;
    DWORD reportedOn = 0;
    ASSERT_TRUE(watch.watch(child.pid(), [&](std::optional<std::uint32_t> code) {
        reported = code;
        reportedOn = ::GetCurrentThreadId();
        ++reports;
    }));
    ASSERT_TRUE(pumpThrough(200));
    EXPECT_EQ(reports, 0);  // still running

    ASSERT_TRUE(::TerminateProcess(child.process(), 7));
    ASSERT_TRUE(pumpUntil([&] { return reports > 0; }));
    EXPECT_EQ(reported, 7u);
    EXPECT_EQ(reportedOn, ::GetCurrentThreadId());
    ASSERT_TRUE(pumpThrough(200));
    EXPECT_EQ(reports, 1);
}

TEST(Win32ProcessEndWatch, StoppedOrUnwatchableReportsNothing) {
    Win32ProcessEndWatch watch;
    int reports = 0;
    EXPECT_FALSE(watch.watch(ProcessId{0x7FFFFFF0}, [&](auto) { ++reports; }));
    EXPECT_FALSE(watch.watch(ProcessId::None, [&](auto) { ++reports; }));

    WaitingChild first;
    WaitingChild second;
    ASSERT_TRUE(watch.watch(first.pid(), [&](auto) { reports += 100; }));
    ASSERT_TRUE(watch.watch(second.pid(), [&](auto) { ++reports; }));  // replaces the first watch
    ASSERT_TRUE(first.end());
    ASSERT_TRUE(pumpThrough(300));
    EXPECT_EQ(reports, 0);
    watch.stop();
    ASSERT_TRUE(second.end());
    ASSERT_TRUE(pumpThrough(300));
    EXPECT_EQ(reports, 0);
}

// A shell call that waits until the test lets it go, and tells where it ran.
struct HeldShell {
    static inline KernelHandle release;
    static inline std::atomic<DWORD> thread{0};
    static inline bool answer = true;
    static bool call(const std::u16string&) {
        thread = ::GetCurrentThreadId();
        ::WaitForSingleObject(release.get(), 10'000);
        return answer;
    }
};

TEST(Win32FolderOpener, TheShellRunsOnAWorkerWhileThisThreadGoesOn) {
    HeldShell::release.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HeldShell::thread = 0;
    Win32FolderOpener opener(&HeldShell::call);
    std::vector<bool> answers;
    opener.showInFolder(u"C:\\windows\\notepad.exe", viewer::FolderMethod::Shell,
                        [&](bool shown) { answers.push_back(shown); });
    EXPECT_TRUE(answers.empty());  // never answered from inside the call
    ASSERT_TRUE(pumpUntil([] { return HeldShell::thread != 0; }));
    EXPECT_NE(HeldShell::thread, ::GetCurrentThreadId());
    ASSERT_TRUE(pumpThrough(200));  // messages flow while the shell is busy
    EXPECT_TRUE(answers.empty());

    ::SetEvent(HeldShell::release.get());
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector{true});
}

TEST(Win32FolderOpener, AnAnswerAfterTheOpenerIsGoneIsDropped) {
    HeldShell::release.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HeldShell::thread = 0;
    int answers = 0;
    {
        Win32FolderOpener opener(&HeldShell::call);
        opener.showInFolder(u"C:\\x.exe", viewer::FolderMethod::Shell, [&](bool) { ++answers; });
        ASSERT_TRUE(pumpUntil([] { return HeldShell::thread != 0; }));
    }
    ::SetEvent(HeldShell::release.get());
    ASSERT_TRUE(pumpThrough(300));
    EXPECT_EQ(answers, 0);
}

// Top-level windows titled `title`.
std::vector<HWND> windowsTitled(const std::wstring& title) {
    struct Search {
        std::wstring title;
        std::vector<HWND> found;
    } search{title, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t text[260] = {};
            ::GetWindowTextW(window, text, 260);
            if (s->title == text) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Win32FolderOpener, ExplorerShowsAFileWhosePathHasSpacesCommasAndChinese) {
    test_support::TempDirectory folder(u"选 择,目录");
    const std::u16string file = folder.file(u"说明 a,b.txt");
    FileHandle created(::CreateFileW(toWide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(created);
    created.reset();
    const std::wstring title = toWide(folder.path().substr(folder.path().rfind(u'\\') + 1));

    Win32FolderOpener opener;
    std::vector<bool> answers;
    opener.showInFolder(file, viewer::FolderMethod::Explorer, [&](bool shown) { answers.push_back(shown); });
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector{true});
    const bool opened = pumpUntil([&] { return !windowsTitled(title).empty(); });
    for (HWND window : windowsTitled(title)) ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(opened) << "no folder window";

    // Nothing to show, or a path that would carry an argument of its own: Explorer is not started.
    EXPECT_FALSE(Win32FolderOpener::startExplorer(folder.file(u"missing.txt")));
    EXPECT_FALSE(Win32FolderOpener::startExplorer(file + u"\" /root,\"C:\\"));
    folder.remove({u"说明 a,b.txt"});
}

// The real window with fake process facts.
class ViewerWindowTest : public testing::Test {
protected:
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessInspector inspector;
    fakes::FakeProcessEndWatch endWatch;
    fakes::FakeFolderOpener folders;
    Win32Timers timers;
    ViewerWindow window;
    viewer::ProcessViewer viewer{{processes, desktop, inspector, endWatch, folders, timers, window}};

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
    bool enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(window.handle(), id)) != FALSE; }
    RECT placeOf(HWND control) {
        RECT r{};
        ::GetWindowRect(control, &r);
        ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    RECT placeOf(int id) { return placeOf(::GetDlgItem(window.handle(), id)); }
    // The focused control's id after the dialog keys take Tab, as the message loop passes it.
    int tab() {
        MSG key{};
        key.hwnd = ::GetFocus();
        key.message = WM_KEYDOWN;
        key.wParam = VK_TAB;
        EXPECT_TRUE(::IsDialogMessageW(window.handle(), &key));
        return ::GetDlgCtrlID(::GetFocus());
    }
};

TEST_F(ViewerWindowTest, ShowsTheLabelsAndTheValuesInTheirBoxes) {
    EXPECT_EQ(caption(), u"");
    EXPECT_EQ(text(GroupBox), u"基本信息");
    EXPECT_EQ(text(BrowseButton), u"浏览");
    EXPECT_EQ(text(ActivateButton), u"激活");
    EXPECT_EQ(text(TerminateButton), u"终止");
    for (int id : {NameBox, ProcessIdValue, WindowValue, HandleCountValue, PathBox, CommandLineBox, StatusLine})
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
    EXPECT_EQ(text(StatusLine), u"");
    for (int id : {BrowseButton, ActivateButton, TerminateButton}) EXPECT_TRUE(enabled(id)) << id;
}

TEST_F(ViewerWindowTest, AnIdThatNamesNoProcessIsSaidAndDisablesTheButtons) {
    viewer.start({u"4444"});
    EXPECT_EQ(text(StatusLine), u"找不到进程 4444");
    for (int id : {BrowseButton, ActivateButton, TerminateButton}) EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(ViewerWindowTest, FieldsFormOneColumnAndEveryTextFitsItsBox) {
    const RECT name = placeOf(NameBox), path = placeOf(PathBox), command = placeOf(CommandLineBox);
    const RECT browse = placeOf(BrowseButton);
    EXPECT_EQ(path.left, name.left);
    EXPECT_EQ(command.left, name.left);
    EXPECT_EQ(command.right, name.right);
    EXPECT_EQ(browse.right, name.right);
    EXPECT_EQ(browse.top, path.top);  // the button is as tall as its field
    EXPECT_EQ(browse.bottom, path.bottom);
    for (int id : {ActivateButton, TerminateButton})
        EXPECT_EQ(placeOf(id).bottom - placeOf(id).top, name.bottom - name.top) << id;

    // Every label's text and a value of the most digits each can get fit their boxes, which
    // do not overlap one another and stay inside the window.
    desktop.mainWindows[ProcessId{1234}] = WindowId{4294967295u};
    inspector.running.insert(ProcessId{9999999});
    processes.processes.push_back({u"x.exe", ProcessId{9999999}});
    inspector.handleCounts[ProcessId{9999999}] = 9999999;
    desktop.mainWindows[ProcessId{9999999}] = WindowId{4294967295u};
    viewer.start({u"9999999"});
    std::vector<HWND> labels;
    ::EnumChildWindows(
        window.handle(),
        [](HWND child, LPARAM param) CALLBACK -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(child, name, 16);
            if (std::wstring_view(name) == L"Static") reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&labels));
    ASSERT_GE(labels.size(), 8u);
    RECT client{};
    ::GetClientRect(window.handle(), &client);
    HDC dc = ::GetDC(window.handle());
    for (HWND label : labels) {
        wchar_t text[64] = {};
        ::GetWindowTextW(label, text, 64);
        const RECT r = placeOf(label);
        HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
        ::SelectObject(dc, before);
        EXPECT_LE(extent.cx, r.right - r.left)
            << fromWide(text).size() << " characters of label " << ::GetDlgCtrlID(label);
        EXPECT_LE(r.right, client.right);
        for (HWND other : labels) {
            if (other == label || ::GetDlgCtrlID(label) == StatusLine) continue;
            RECT o = placeOf(other), common{};
            EXPECT_FALSE(::IntersectRect(&common, &r, &o))
                << ::GetDlgCtrlID(label) << " overlaps " << ::GetDlgCtrlID(other);
        }
    }
    ::ReleaseDC(window.handle(), dc);
    EXPECT_EQ(text(ProcessIdValue), u"9999999");
}

TEST_F(ViewerWindowTest, TabGoesRoundEveryControlFromTheFirst) {
    desktop.mainWindows[ProcessId{1234}] = WindowId{777};
    viewer.start({u"1234"});
    window.show(SW_SHOW);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), NameBox);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) order.push_back(tab());
    EXPECT_EQ(order,
              (std::vector<int>{PathBox, BrowseButton, CommandLineBox, ActivateButton, TerminateButton, NameBox}));
    // The command-line box shows text only: it asks for no key the dialog moves or closes with.
    const LRESULT wants = ::SendDlgItemMessageW(window.handle(), CommandLineBox, WM_GETDLGCODE, VK_TAB, 0);
    EXPECT_EQ(wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS), 0);
}

TEST_F(ViewerWindowTest, ADisabledButtonHandsTheFocusOn) {
    viewer.start({u"1234"});  // no window found: "激活" cannot act
    window.show(SW_SHOW);
    EXPECT_FALSE(enabled(ActivateButton));
    ::SetFocus(::GetDlgItem(window.handle(), TerminateButton));
    window.setActionEnabled(viewer::ViewerAction::Terminate, false);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), NameBox);
}

// What a question box owned by the window showed, answered from another thread with one of its buttons.
struct AnsweredQuestion {
    std::u16string caption;
    std::u16string text;
    int defaultButton = 0;
    bool ownerDisabled = false;  // the window takes no other press while the question is open
};

// A dialog box the window owns, shown on the window's thread; nullptr while there is none.
HWND ownedDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{owner};
    ::EnumThreadWindows(
        ::GetWindowThreadProcessId(owner, nullptr),
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[16] = {};
            if (::GetWindow(window, GW_OWNER) != s->owner || !::IsWindowVisible(window) ||
                !::GetClassNameW(window, name, 16) || std::wstring_view(name) != L"#32770")
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

AnsweredQuestion pressWhileAsked(HWND owner, int idOfPress, int answer) {
    AnsweredQuestion seen;
    std::thread answering([&] {
        HWND box = nullptr;
        (void)test::waitFor([&] {
            box = ownedDialog(owner);
            return box != nullptr;
        });
        if (!box) return;
        wchar_t buffer[512] = {};
        ::GetWindowTextW(box, buffer, 512);
        seen.caption = fromWide(buffer);
        ::GetDlgItemTextW(box, 0xFFFF, buffer, 512);  // the message box's text
        seen.text = fromWide(buffer);
        for (int button : {IDYES, IDNO})  // the one drawn as the default, taken by Enter
            if ((::GetWindowLongW(::GetDlgItem(box, button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                seen.defaultButton = button;
        seen.ownerDisabled = !::IsWindowEnabled(owner);
        ::PostMessageW(box, WM_COMMAND, answer, 0);
    });
    ::SendDlgItemMessageW(owner, idOfPress, BM_CLICK, 0, 0);
    answering.join();
    return seen;
}

TEST_F(ViewerWindowTest, ButtonsReachTheViewerAndTheEndIsShown) {
    desktop.mainWindows[ProcessId{1234}] = WindowId{777};
    viewer.start({u"1234"});
    ::SendDlgItemMessageW(window.handle(), BrowseButton, BM_CLICK, 0, 0);
    ::SendDlgItemMessageW(window.handle(), ActivateButton, BM_CLICK, 0, 0);
    ASSERT_EQ(folders.requests.size(), 1u);
    EXPECT_EQ(folders.requests[0].path, u"C:\\windows\\notepad.exe");
    EXPECT_EQ(text(StatusLine), u"正在打开所在文件夹…");
    EXPECT_EQ(desktop.activated, std::vector{WindowId{777}});
    EXPECT_EQ(desktop.broughtToFront, std::vector{WindowId{777}});

    // "终止" asks first, with No chosen beforehand; No ends nothing, Yes ends it with code 1.
    const AnsweredQuestion no = pressWhileAsked(window.handle(), TerminateButton, IDNO);
    EXPECT_EQ(no.caption, u"终止进程");
    EXPECT_EQ(no.text, u"要终止进程“notepad.exe”（PID 1234）吗？\n\n它未保存的数据将会丢失。");
    EXPECT_EQ(no.defaultButton, IDNO);
    EXPECT_TRUE(no.ownerDisabled);
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_TRUE(enabled(TerminateButton));
    (void)pressWhileAsked(window.handle(), TerminateButton, IDYES);
    EXPECT_EQ(inspector.ended, (std::vector<std::pair<ProcessId, std::uint32_t>>{{ProcessId{1234}, 1}}));
    EXPECT_TRUE(processes.terminated.empty());

    ASSERT_TRUE(endWatch.end(1));
    ASSERT_TRUE(folders.finish(true));
    EXPECT_EQ(text(StatusLine), u"进程已结束，退出代码 1");
    EXPECT_TRUE(enabled(BrowseButton));
    EXPECT_FALSE(enabled(ActivateButton));
    EXPECT_FALSE(enabled(TerminateButton));
}

TEST_F(ViewerWindowTest, WindowSearchRunsOnTheTimerUntilFound) {
    viewer.start({u"1234"});
    EXPECT_EQ(text(WindowValue), u"0");
    EXPECT_EQ(text(HandleCountValue), u"42");
    ASSERT_TRUE(pumpUntil([&] { return desktop.windowSearches >= 2; })) << desktop.windowSearches;
    desktop.mainWindows[ProcessId{1234}] = WindowId{888};
    ASSERT_TRUE(pumpUntil([&] { return text(WindowValue) == u"888"; }));
    EXPECT_TRUE(enabled(ActivateButton));
    const int searches = desktop.windowSearches;
    // Three search periods pass on a timer of the test's own: the search timer is stopped.
    ASSERT_TRUE(pumpThrough(3 * viewer::ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_EQ(desktop.windowSearches, searches);
}

// A plain top-level window for a viewer to stand beside.
class Described final : public Window<Described> {
public:
    bool make(RECT r) {
        return create({.name = L"TolvaneViewerDescribed"}, {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                            .x = r.left,
                                                            .y = r.top,
                                                            .width = r.right - r.left,
                                                            .height = r.bottom - r.top});
    }

private:
    friend class Window<Described>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

TEST_F(ViewerWindowTest, OpensBesideTheWindowItDescribesAndCascadesFromOtherViewers) {
    Described notepad;
    ASSERT_TRUE(notepad.make({40, 60, 440, 360}));
    window.place(toWindowId(notepad.handle()));
    window.show(SW_SHOWNOACTIVATE);
    RECT first{}, described{};
    ::GetWindowRect(window.handle(), &first);
    ::GetWindowRect(notepad.handle(), &described);
    EXPECT_GE(first.left, described.right);
    EXPECT_EQ(first.top, described.top);

    ViewerWindow second;
    ASSERT_TRUE(second.create());
    second.place(toWindowId(notepad.handle()));
    RECT next{};
    ::GetWindowRect(second.handle(), &next);
    POINT client{0, 0};
    ::ClientToScreen(second.handle(), &client);
    EXPECT_EQ(next.left - first.left, client.y - next.top);  // one caption's height on
    EXPECT_EQ(next.top - first.top, client.y - next.top);
}

}  // namespace
}  // namespace tolvane::win32
