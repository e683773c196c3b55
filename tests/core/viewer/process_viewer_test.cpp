#include "core/viewer/process_viewer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "fakes/fake_desktop.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_timers.hpp"
#include "fakes/fake_viewer_ports.hpp"

namespace tolvane::viewer {
namespace {

using platform::ProcessId;
using platform::WindowId;
using std::chrono::milliseconds;

constexpr ProcessId kNotepad{1234};
constexpr WindowId kNotepadWindow{0x10052};
constexpr char16_t kNotepadPath[] = u"C:\\windows\\system32\\notepad.exe";

class Viewer : public testing::Test {
protected:
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessInspector inspector;
    fakes::FakeProcessEndWatch endWatch;
    fakes::FakeFolderOpener folders;
    fakes::FakeTimers timers;
    fakes::FakeViewerView view;
    std::unique_ptr<ProcessViewer> viewer =
        std::make_unique<ProcessViewer>(ViewerPorts{processes, desktop, inspector, endWatch, folders, timers, view});

    void SetUp() override {
        processes.processes = {{u"explorer.exe", ProcessId{8}}, {u"notepad.exe", kNotepad}};
        processes.imagePaths[kNotepad] = kNotepadPath;
        processes.creationTimes[kNotepad] = 1000;
        inspector.running = {ProcessId{8}, kNotepad};
        desktop.mainWindows[kNotepad] = kNotepadWindow;
        inspector.commandLines[kNotepad] = u"notepad \"说明.txt\"";
        inspector.handleCounts[kNotepad] = 57;
    }

    std::u16string field(ViewerField f) { return view.fields.count(f) ? view.fields[f] : u"<unset>"; }
    // Browse, Activate, Terminate as 1 (enabled), 0 (disabled) or -1 (never set).
    std::vector<int> actions() {
        std::vector<int> states;
        for (ViewerAction a : {ViewerAction::Browse, ViewerAction::Activate, ViewerAction::Terminate})
            states.push_back(view.enabled.count(a) ? static_cast<int>(view.enabled[a]) : -1);
        return states;
    }
    // The process ends without the viewer being told; only its own look can notice.
    void endQuietly() {
        inspector.running.erase(kNotepad);
        processes.creationTimes.erase(kNotepad);
    }
};

TEST_F(Viewer, FillsEveryValueInOrderAndOffersEveryAction) {
    viewer->start({u"1234"});
    EXPECT_EQ(field(ViewerField::Name), u"notepad.exe");
    EXPECT_EQ(view.caption, u"进程查看: notepad.exe");
    EXPECT_EQ(field(ViewerField::Path), kNotepadPath);
    EXPECT_EQ(field(ViewerField::ProcessId), u"1234");
    EXPECT_EQ(field(ViewerField::Window), u"65618");
    EXPECT_EQ(field(ViewerField::CommandLine), u"notepad \"说明.txt\"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"57");
    EXPECT_EQ(view.fillOrder, (std::vector{ViewerField::Name, ViewerField::Path, ViewerField::ProcessId,
                                           ViewerField::Window, ViewerField::CommandLine, ViewerField::HandleCount}));
    EXPECT_EQ(viewer->viewedWindow(), kNotepadWindow);
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_EQ(actions(), (std::vector{1, 1, 1}));
    EXPECT_EQ(view.status, u"");
    EXPECT_EQ(view.placedBeside, std::vector{kNotepadWindow});  // started from the bar: beside the window it shows
    EXPECT_EQ(endWatch.watched, kNotepad);
    EXPECT_FALSE(timers.running(kProcessEndTimer));
}

TEST_F(Viewer, UnreadableValuesShowTheirFailureTexts) {
    inspector.commandLines.clear();
    inspector.handleCounts.clear();
    processes.imagePaths.clear();
    viewer->start({u"1234"});
    EXPECT_EQ(field(ViewerField::Path), u"");
    EXPECT_EQ(field(ViewerField::CommandLine), u"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"—");
    EXPECT_EQ(actions(), (std::vector{0, 1, 1}));  // no path to show in its folder
}

TEST(HandleCountText, IsADashOnlyWhereTheQueryFailed) {
    EXPECT_EQ(handleCountText(-1), u"—");
    EXPECT_EQ(handleCountText(0), u"0");  // Wine's answer for every process: a number it gave
    EXPECT_EQ(handleCountText(1234567), u"1234567");
}

struct NothingCase {
    std::vector<std::u16string> arguments;
    std::u16string status;
};

class NothingToShow : public Viewer, public testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToShow, SaysWhyAndOffersNoAction) {
    viewer->start(GetParam().arguments);
    EXPECT_EQ(view.status, GetParam().status);
    EXPECT_TRUE(view.fields.empty());
    EXPECT_EQ(view.caption, u"");
    EXPECT_EQ(actions(), (std::vector{0, 0, 0}));
    EXPECT_EQ(view.placedBeside, std::vector{WindowId::None});
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_FALSE(timers.running(kProcessEndTimer));
    EXPECT_EQ(desktop.windowSearches, 0);
    EXPECT_FALSE(endWatch.watching());

    // Pressed anyway (a stale click): a process that takes the id later is never ended.
    inspector.running.insert(viewer->viewedPid());
    viewer->terminate();
    viewer->browse();
    viewer->activate();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_TRUE(folders.requests.empty());
    EXPECT_TRUE(desktop.activated.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, NothingToShow,
    testing::Values(NothingCase{{}, u"未指定进程"}, NothingCase{{u"  "}, u"未指定进程"},
                    NothingCase{{u"abc"}, u"找不到进程 abc"}, NothingCase{{u"0"}, u"找不到进程 0"},
                    NothingCase{{u"4444"}, u"找不到进程 4444"}, NothingCase{{u"-1"}, u"找不到进程 -1"},
                    NothingCase{{u"-1234"}, u"找不到进程 -1234"},  // the digits of a running id, negative
                    NothingCase{{u"123456789012345678901234567890"}, u"找不到进程 123456789012345678901234…"}));

TEST_F(Viewer, WindowlessProcessShowsItsOtherValuesAtOnceAndKeepsLooking) {
    desktop.mainWindows.clear();
    viewer->start({u"1234"});
    EXPECT_EQ(field(ViewerField::Window), u"0");
    EXPECT_EQ(field(ViewerField::CommandLine), u"notepad \"说明.txt\"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"57");
    EXPECT_EQ(timers.period(kWindowSearchTimer), milliseconds(ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_EQ(desktop.windowSearches, 1);
    EXPECT_EQ(actions(), (std::vector{1, 0, 1}));  // nothing to bring to the front yet
    EXPECT_EQ(view.placedBeside, std::vector{WindowId::None});

    timers.advance(milliseconds(2 * ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_EQ(desktop.windowSearches, 3);
    viewer->activate();
    EXPECT_TRUE(desktop.activated.empty());

    desktop.mainWindows[kNotepad] = kNotepadWindow;
    timers.advance(milliseconds(ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_EQ(field(ViewerField::Window), u"65618");
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_EQ(actions(), (std::vector{1, 1, 1}));
    EXPECT_EQ(view.placedBeside.size(), 1u);  // found later: the viewer stays where the user has it

    viewer->activate();
    EXPECT_EQ(desktop.activated, std::vector{kNotepadWindow});
    EXPECT_EQ(desktop.broughtToFront, std::vector{kNotepadWindow});
}

TEST_F(Viewer, SearchEndsWhenTheProcessHasEnded) {
    desktop.mainWindows.clear();
    viewer->start({u"1234"});
    inspector.running.erase(kNotepad);
    desktop.mainWindows[kNotepad] = kNotepadWindow;  // the id came back to life as another process
    timers.advance(milliseconds(ProcessViewer::kWindowSearchPeriodMs));
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_EQ(field(ViewerField::Window), u"0");
}

TEST_F(Viewer, ProcessThatEndsWhileShownIsReportedAndLosesItsActions) {
    desktop.mainWindows.clear();  // the window search runs too
    viewer->start({u"1234"});
    ASSERT_TRUE(endWatch.end(3));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 3");
    EXPECT_EQ(actions(), (std::vector{1, 0, 0}));  // the file is still there to show
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_FALSE(viewer->running());

    viewer->terminate();
    viewer->activate();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_TRUE(desktop.activated.empty());
}

TEST(EndedText, GivesTheExitCodeWhereKnown) {
    EXPECT_EQ(endedText(std::nullopt), u"进程已结束");
    EXPECT_EQ(endedText(0), u"进程已结束，退出代码 0");
    EXPECT_EQ(endedText(259), u"进程已结束，退出代码 259");
    EXPECT_EQ(endedText(0xC0000005u), u"进程已结束，退出代码 3221225477 (0xC0000005)");
}

using Ended = std::vector<std::pair<ProcessId, std::uint32_t>>;

TEST_F(Viewer, TerminateAsksFirstNamingTheProcessAndItsId) {
    viewer->start({u"1234"});
    view.answer = false;
    viewer->terminate();
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].first, u"要终止进程“notepad.exe”（PID 1234）吗？\n\n它未保存的数据将会丢失。");
    EXPECT_EQ(view.questions[0].second, u"终止进程");
    // No: nothing ended, nothing said, and the button still offers it.
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_EQ(view.status, u"");
    EXPECT_EQ(actions(), (std::vector{1, 1, 1}));
    EXPECT_TRUE(viewer->running());

    view.answer = true;
    viewer->terminate();
    EXPECT_EQ(view.questions.size(), 2u);
    EXPECT_EQ(inspector.ended, (Ended{{kNotepad, kEndedExitCode}}));
}

TEST(EndQuestion, LeavesOutANameThatCouldNotBeRead) {
    EXPECT_EQ(endQuestion(u"", ProcessId{77}), u"要终止进程（PID 77）吗？\n\n它未保存的数据将会丢失。");
}

TEST_F(Viewer, TerminateEndsWithACodeThatSaysSoAndTheWatchReportsIt) {
    viewer->start({u"1234"});
    viewer->terminate();
    EXPECT_EQ(inspector.ended, (Ended{{kNotepad, 1}}));  // Task Manager's code, never the 0 of a normal exit
    EXPECT_TRUE(processes.terminated.empty());
    EXPECT_EQ(actions(), (std::vector{1, 0, 0}));  // no second press while the end is on its way
    ASSERT_TRUE(endWatch.end(1));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 1");
    viewer->terminate();
    EXPECT_EQ(inspector.ended.size(), 1u);
    EXPECT_EQ(view.questions.size(), 1u);
}

TEST_F(Viewer, AnEndFoundByLookingShowsTheCodeItWasEndedWith) {
    endWatch.canWatch = false;
    viewer->start({u"1234"});
    viewer->terminate();
    endQuietly();
    timers.advance(milliseconds(ProcessViewer::kEndCheckPeriodMs));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 1");
}

TEST_F(Viewer, TerminateThatFailsSaysSoAndCanBeTriedAgain) {
    inspector.endSucceeds = false;
    viewer->start({u"1234"});
    viewer->terminate();
    EXPECT_EQ(view.status, u"无法终止进程");
    EXPECT_EQ(actions(), (std::vector{1, 1, 1}));
    inspector.endSucceeds = true;
    viewer->terminate();
    EXPECT_EQ(view.status, u"");
    ASSERT_TRUE(endWatch.end(1));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 1");
}

TEST_F(Viewer, TerminateNeverEndsALaterProcessWithTheSameId) {
    viewer->start({u"1234"});
    processes.creationTimes[kNotepad] = 2000;  // notepad ended unseen; its id went to another process
    viewer->terminate();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_EQ(view.status, u"进程已结束");
    EXPECT_EQ(actions(), (std::vector{1, 0, 0}));
}

// What becomes of the process while the question is open, answered Yes afterwards.
struct WhileAskedCase {
    const char* name;
    std::function<void(fakes::FakeProcessEndWatch&, fakes::FakeProcessQueries&)> happen;
    std::u16string status;
};

class EndedWhileAsked : public Viewer, public testing::WithParamInterface<WhileAskedCase> {};

TEST_P(EndedWhileAsked, YesEndsNothing) {
    viewer->start({u"1234"});
    view.whileAsking = [this] { GetParam().happen(endWatch, processes); };
    viewer->terminate();
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_TRUE(inspector.ended.empty());
    EXPECT_EQ(view.status, GetParam().status);
    EXPECT_EQ(actions(), (std::vector{1, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndedWhileAsked,
                         testing::Values(WhileAskedCase{"WatchReportsItsEnd",
                                                        [](auto& watch, auto&) { (void)watch.end(0); },
                                                        u"进程已结束，退出代码 0"},
                                         WhileAskedCase{"IdTakenOverUnseen",
                                                        [](auto& watch, auto& queries) {
                                                            watch.stop();
                                                            queries.creationTimes[kNotepad] = 2000;
                                                        },
                                                        u"进程已结束"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Viewer, APressWhileTheQuestionIsOpenAsksNothingMore) {
    viewer->start({u"1234"});
    view.whileAsking = [this] { viewer->terminate(); };
    viewer->terminate();
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(inspector.ended.size(), 1u);
}

TEST_F(Viewer, ProcessThatCannotBeWaitedForIsLookedAtOnATimer) {
    endWatch.canWatch = false;
    viewer->start({u"1234"});
    EXPECT_EQ(timers.period(kProcessEndTimer), milliseconds(ProcessViewer::kEndCheckPeriodMs));
    timers.advance(milliseconds(3 * ProcessViewer::kEndCheckPeriodMs));
    EXPECT_EQ(view.status, u"");

    endQuietly();
    timers.advance(milliseconds(ProcessViewer::kEndCheckPeriodMs));
    EXPECT_EQ(view.status, u"进程已结束");
    EXPECT_EQ(actions(), (std::vector{1, 0, 0}));
    EXPECT_FALSE(timers.running(kProcessEndTimer));
}

TEST_F(Viewer, TheLookSeesAnIdTakenOverByAnotherProcess) {
    endWatch.canWatch = false;
    viewer->start({u"1234"});
    processes.creationTimes[kNotepad] = 2000;
    timers.advance(milliseconds(ProcessViewer::kEndCheckPeriodMs));
    EXPECT_EQ(view.status, u"进程已结束");
}

struct BrowseCase {
    const char* name;
    std::vector<bool> answers;  // the shell's, then Explorer's when asked
    std::vector<FolderMethod> methods;
    std::u16string status;
};

class Browse : public Viewer, public testing::WithParamInterface<BrowseCase> {};

TEST_P(Browse, TriesTheShellThenExplorerThenSaysSo) {
    viewer->start({u"1234"});
    viewer->browse();
    EXPECT_EQ(view.status, u"正在打开所在文件夹…");
    EXPECT_EQ(actions()[0], 0);
    viewer->browse();  // pressed again while the first is under way
    EXPECT_EQ(folders.requests.size(), 1u);
    for (bool answer : GetParam().answers) ASSERT_TRUE(folders.finish(answer));
    EXPECT_EQ(folders.pending(), 0u);
    std::vector<FolderMethod> methods;
    for (const auto& request : folders.requests) {
        EXPECT_EQ(request.path, kNotepadPath);  // the image path, never text typed anywhere
        methods.push_back(request.method);
    }
    EXPECT_EQ(methods, GetParam().methods);
    EXPECT_EQ(view.status, GetParam().status);
    EXPECT_EQ(actions()[0], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Browse,
    testing::Values(BrowseCase{"ShellShows", {true}, {FolderMethod::Shell}, u""},
                    BrowseCase{"ExplorerShows", {false, true}, {FolderMethod::Shell, FolderMethod::Explorer}, u""},
                    BrowseCase{"NeitherShows",
                               {false, false},
                               {FolderMethod::Shell, FolderMethod::Explorer},
                               u"无法打开所在文件夹"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Viewer, StatusLineKeepsTheProcessEndBesideAFolderFailure) {
    viewer->start({u"1234"});
    viewer->browse();
    ASSERT_TRUE(endWatch.end(0));
    ASSERT_TRUE(folders.finish(false));
    ASSERT_TRUE(folders.finish(false));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 0；无法打开所在文件夹");
    viewer->browse();
    ASSERT_TRUE(folders.finish(true));
    EXPECT_EQ(view.status, u"进程已结束，退出代码 0");
}

TEST_F(Viewer, LeavesNoTimerOrWatchBehind) {
    desktop.mainWindows.clear();
    endWatch.canWatch = false;
    viewer->start({u"1234"});
    endWatch.canWatch = true;
    ASSERT_TRUE(endWatch.watch(kNotepad, [](auto) {}));  // as if a watch were still set
    viewer.reset();
    EXPECT_FALSE(timers.running(kWindowSearchTimer));
    EXPECT_FALSE(timers.running(kProcessEndTimer));
    EXPECT_FALSE(endWatch.watching());
}

TEST(WindowText, IsTheLow32BitsInDecimal) {
    EXPECT_EQ(windowText(WindowId::None), u"0");
    EXPECT_EQ(windowText(WindowId{0x10052}), u"65618");
    EXPECT_EQ(windowText(WindowId{0xFFFFFFFF80001234ULL}), u"2147488308");
}

}  // namespace
}  // namespace tolvane::viewer
