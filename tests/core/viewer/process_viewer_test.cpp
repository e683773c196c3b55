#include "core/viewer/process_viewer.hpp"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.hpp"
#include "fakes/fake_process_queries.hpp"
#include "fakes/fake_shell_services.hpp"
#include "fakes/fake_viewer_ports.hpp"

namespace tolvane::viewer {
namespace {

using platform::ProcessId;
using platform::WindowId;

constexpr ProcessId kNotepad{1234};
constexpr WindowId kNotepadWindow{0x10052};

class Viewer : public testing::Test {
protected:
    fakes::FakeProcessQueries processes;
    fakes::FakeDesktop desktop;
    fakes::FakeProcessInspector inspector;
    fakes::FakeShellServices shell;
    fakes::FakeViewerView view;
    ProcessViewer viewer{{processes, desktop, inspector, shell, view}};

    void SetUp() override {
        processes.processes = {{u"explorer.exe", ProcessId{8}}, {u"notepad.exe", kNotepad}};
        processes.imagePaths[kNotepad] = u"C:\\windows\\system32\\notepad.exe";
        inspector.running = {ProcessId{8}, kNotepad};
        desktop.mainWindows[kNotepad] = kNotepadWindow;
        inspector.commandLines[kNotepad] = u"notepad \"说明.txt\"";
        inspector.handleCounts[kNotepad] = 57;
    }

    std::u16string field(ViewerField f) { return view.fields.count(f) ? view.fields[f] : u"<unset>"; }
};

TEST_F(Viewer, FillsEveryValueInOrder) {
    viewer.start({u"1234"});
    EXPECT_EQ(field(ViewerField::Name), u"notepad.exe");
    EXPECT_EQ(view.caption, u"进程查看: notepad.exe");
    EXPECT_EQ(field(ViewerField::Path), u"C:\\windows\\system32\\notepad.exe");
    EXPECT_EQ(field(ViewerField::ProcessId), u"1234");
    EXPECT_EQ(field(ViewerField::Window), u"65618");
    EXPECT_EQ(field(ViewerField::CommandLine), u"notepad \"说明.txt\"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"57");
    EXPECT_EQ(view.fillOrder, (std::vector{ViewerField::Name, ViewerField::Path, ViewerField::ProcessId,
                                           ViewerField::Window, ViewerField::CommandLine, ViewerField::HandleCount}));
    EXPECT_EQ(viewer.viewedWindow(), kNotepadWindow);
    EXPECT_EQ(view.searchPeriodMs, 0);
}

TEST_F(Viewer, UnreadableValuesShowTheirFailureTexts) {
    inspector.commandLines.clear();
    inspector.handleCounts.clear();
    processes.imagePaths.clear();
    viewer.start({u"1234"});
    EXPECT_EQ(field(ViewerField::Path), u"");
    EXPECT_EQ(field(ViewerField::CommandLine), u"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"-1");
}

class NothingToShow : public Viewer, public testing::WithParamInterface<std::vector<std::u16string>> {};

TEST_P(NothingToShow, LeavesEveryBoxEmpty) {
    viewer.start(GetParam());
    EXPECT_TRUE(view.fields.empty());
    EXPECT_EQ(view.caption, u"");
    EXPECT_EQ(view.searchPeriodMs, 0);
    EXPECT_EQ(desktop.windowSearches, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, NothingToShow,
                         testing::Values(std::vector<std::u16string>{}, std::vector<std::u16string>{u"abc"},
                                         std::vector<std::u16string>{u"0"}, std::vector<std::u16string>{u"999"},
                                         std::vector<std::u16string>{u"-1234"}));

TEST_F(Viewer, WindowlessProcessShowsItsOtherValuesAtOnceAndKeepsLooking) {
    desktop.mainWindows.clear();
    viewer.start({u"1234"});
    EXPECT_EQ(field(ViewerField::Window), u"0");
    EXPECT_EQ(field(ViewerField::CommandLine), u"notepad \"说明.txt\"");
    EXPECT_EQ(field(ViewerField::HandleCount), u"57");
    EXPECT_EQ(view.searchPeriodMs, ProcessViewer::kWindowSearchPeriodMs);
    EXPECT_EQ(desktop.windowSearches, 1);

    viewer.onWindowSearchTick();
    viewer.onWindowSearchTick();
    EXPECT_EQ(desktop.windowSearches, 3);
    EXPECT_TRUE(viewer.searchingForWindow());
    viewer.activate();  // nothing found yet: nothing to bring to the front
    EXPECT_TRUE(desktop.activated.empty());
    EXPECT_TRUE(desktop.broughtToFront.empty());

    desktop.mainWindows[kNotepad] = kNotepadWindow;
    viewer.onWindowSearchTick();
    EXPECT_EQ(field(ViewerField::Window), u"65618");
    EXPECT_EQ(view.searchPeriodMs, 0);
    EXPECT_FALSE(viewer.searchingForWindow());
    viewer.onWindowSearchTick();  // a tick already queued when the search stopped
    EXPECT_EQ(desktop.windowSearches, 4);

    viewer.activate();
    EXPECT_EQ(desktop.activated, std::vector{kNotepadWindow});
    EXPECT_EQ(desktop.broughtToFront, std::vector{kNotepadWindow});
}

TEST_F(Viewer, SearchEndsWhenTheProcessHasEnded) {
    desktop.mainWindows.clear();
    viewer.start({u"1234"});
    inspector.running.erase(kNotepad);
    desktop.mainWindows[kNotepad] = kNotepadWindow;  // the id came back to life as another process
    viewer.onWindowSearchTick();
    EXPECT_EQ(view.searchPeriodMs, 0);
    EXPECT_EQ(field(ViewerField::Window), u"0");
}

TEST_F(Viewer, BrowseShowsTheGatheredPath) {
    viewer.start({u"1234"});
    viewer.browse();
    EXPECT_EQ(shell.shownInFolder, std::vector<std::u16string>{u"C:\\windows\\system32\\notepad.exe"});
}

TEST_F(Viewer, TerminateActsOnTheViewedIdRunningOrNot) {
    viewer.start({u"777"});
    viewer.terminate();
    viewer.start({u"100"});  // Pidlens's own id
    viewer.terminate();
    EXPECT_EQ(processes.terminated, (std::vector{ProcessId{777}, ProcessId{100}}));
}

TEST(WindowText, IsTheLow32BitsInDecimal) {
    EXPECT_EQ(windowText(WindowId::None), u"0");
    EXPECT_EQ(windowText(WindowId{0x10052}), u"65618");
    EXPECT_EQ(windowText(WindowId{0xFFFFFFFF80001234ULL}), u"2147488308");
}

}  // namespace
}  // namespace tolvane::viewer
