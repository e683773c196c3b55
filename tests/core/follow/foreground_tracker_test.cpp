#include "core/follow/tracking/foreground_tracker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tracking_fixture.hpp"

namespace tolvane::follow {
namespace {

using Load = fakes::FakeShownPreset::Load;

class ForegroundTrackerTest : public TrackingFixture {
protected:
    ForegroundTrackerTest() {
        shown.addDocument(u"notepad", followingPreset(u"x-w", u"y"));
        notepad = addApp(u"notepad.exe", 10, {400, 200, 600, 500});
        other = addApp(u"winmine.exe", 20, {50, 60, 300, 200});
    }

    WindowId notepad;
    WindowId other;
};

TEST_F(ForegroundTrackerTest, BarStandsBesideTheWindowInFront) {
    front(notepad);
    tick();
    EXPECT_EQ(tracking.targetWindow, notepad);
    EXPECT_EQ(bar.rect, (Rect{1000, 200, 43, 252}));  // x+mw, y
    EXPECT_TRUE(bar.shown);
    EXPECT_TRUE(takeLoads().empty());  // an unmapped application keeps what is shown
}

TEST_F(ForegroundTrackerTest, MappedApplicationGetsItsPresetAndOthersGetDefault) {
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    tick();
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"notepad", u"notepad.exe", u"", true}}));
    EXPECT_EQ(tracking.presetApp, u"notepad.exe");
    EXPECT_EQ(bar.rect.left, 400 - 43);  // the notepad preset's x-w

    tick(3);
    EXPECT_TRUE(takeLoads().empty());

    front(other);
    tick(3);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"default", u"", u"", true}}));
    EXPECT_EQ(tracking.presetApp, u"");
    EXPECT_EQ(bar.rect.left, 350);  // default's x+mw beside winmine
}

TEST_F(ForegroundTrackerTest, ExecutableNamesMatchWithoutRegardToCase) {
    // Current Windows names Notepad's process "Notepad.exe"; the template lists "notepad.exe".
    processes.processes[0].exeName = u"Notepad.exe";
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    tick();
    ASSERT_EQ(takeLoads().size(), 1u);
    EXPECT_EQ(shown.presetName(), u"notepad");

    lists.blacklist = {u"NOTEPAD.EXE"};
    tick();
    EXPECT_FALSE(bar.shown);

    lists.blacklist.clear();
    lists.whitelistMode = true;
    lists.whitelist = {u"notepad.EXE"};
    tick();
    EXPECT_TRUE(bar.shown);
}

TEST_F(ForegroundTrackerTest, ExcludedApplicationsHideTheBarAndKeepTheTarget) {
    struct Case {
        const char* what;
        bool whitelistMode;
        settings::TextList whitelist;
        settings::TextList blacklist;
        bool shown;
    };
    const Case cases[] = {
        {"on the blacklist", false, {}, {u"winmine.exe"}, false},
        {"whitelist mode, not on the whitelist", true, {u"notepad.exe"}, {}, false},
        {"whitelist mode, on both lists", true, {u"winmine.exe"}, {u"winmine.exe"}, false},
        {"whitelist mode, on the whitelist", true, {u"winmine.exe"}, {}, true},
        {"blacklist of another application", false, {}, {u"notepad.exe"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lists.whitelistMode = false;
        lists.whitelist.clear();
        lists.blacklist.clear();
        front(notepad);
        tick();
        ASSERT_TRUE(bar.shown);

        lists.whitelistMode = c.whitelistMode;
        lists.whitelist = c.whitelist;
        lists.blacklist = c.blacklist;
        front(other);
        tick();
        EXPECT_EQ(bar.shown, c.shown);
        EXPECT_EQ(tracking.targetWindow, c.shown ? other : notepad);
    }
}

TEST_F(ForegroundTrackerTest, NoNameableForegroundWindowChangesNothing) {
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    tick();
    takeLoads();
    const WindowId unnamed = addWindow(ProcessId{77}, {0, 0, 500, 500});  // its process is not in the list
    const WindowId ownDialog = addWindow(kSelf, {0, 0, 300, 300});        // ours, but not owned by the bar
    for (WindowId window : {WindowId::None, unnamed, ownDialog}) {
        SCOPED_TRACE(platform::toInteger(window));
        log.clear();
        front(window);
        tick(3);
        EXPECT_TRUE(log.empty());  // not moved, hidden or rebuilt
        EXPECT_TRUE(takeLoads().empty());
        EXPECT_EQ(tracking.targetWindow, notepad);
        EXPECT_EQ(tracking.presetApp, u"notepad.exe");
    }
}

TEST_F(ForegroundTrackerTest, ClosedTargetHidesTheBarWhichStaysHiddenForAnExcludedApplication) {
    lists.blacklist = {u"winmine.exe"};
    front(notepad);
    tick();
    desktop.windows.erase(notepad);
    front(other);
    tick(3);
    EXPECT_FALSE(bar.shown);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hide"), 1);
}

// A painting program without a mapping and notepad, mapped to its preset, run side by side; the
// painting program is a renamed notepad, so their windows share a class and a title. Notepad is
// closed while the bar follows it, and another window comes to the front.
struct ClosedProgramCase {
    const char* what;
    const char16_t* nextExe;  // the program of the window that comes next
    bool momentWithoutFront;  // no window in front between the close and the next one
    std::vector<Load> loads;  // asked for once the next window is in front
    const char16_t* preset;   // shown beside it
};

class ClosedProgramTest : public ForegroundTrackerTest, public ::testing::WithParamInterface<ClosedProgramCase> {
protected:
    ClosedProgramTest() {
        shown.addDocument(u"paint", followingPreset(u"x", u"y-h"));
        desktop.windows.at(notepad).title = u"Untitled - Notepad";
        desktop.windows.at(notepad).className = u"Notepad";
        krita = addApp(u"krita.exe", 30, {100, 150, 700, 500}, u"Untitled - Notepad");
        desktop.windows.at(krita).className = u"Notepad";
        mapApps({{u"notepad.exe", u"notepad"}, {u"mspaint.exe", u"paint"}});
    }

    void closeNotepad() {
        desktop.windows.erase(notepad);
        std::erase_if(processes.processes, [](const auto& process) { return process.exeName == u"notepad.exe"; });
    }

    WindowId krita;
};

TEST_P(ClosedProgramTest, TheClosedProgramsPresetIsNotLeftToTheNextWindow) {
    const ClosedProgramCase& c = GetParam();
    // While both run the bar shows each one's.
    for (int round = 0; round < 2; ++round) {
        front(krita);
        tick(3);
        EXPECT_EQ(shown.presetName(), u"default");
        front(notepad);
        tick(3);
        EXPECT_EQ(shown.presetName(), u"notepad");
    }
    takeLoads();

    closeNotepad();
    const WindowId next = std::u16string_view(c.nextExe) == u"krita.exe" ? krita : addApp(c.nextExe, 40);
    if (c.momentWithoutFront) {
        front(WindowId::None);
        tick(3);
    }
    front(next);
    tick();
    EXPECT_EQ(takeLoads(), c.loads);
    EXPECT_EQ(shown.presetName(), c.preset);
    EXPECT_EQ(tracking.targetWindow, next);
    EXPECT_TRUE(bar.shown);

    // Activated again, and a while later, it is still so.
    front(WindowId::None);
    tick();
    front(next);
    tick(100);
    EXPECT_TRUE(takeLoads().empty());
    EXPECT_EQ(shown.presetName(), c.preset);
    EXPECT_TRUE(bar.shown);
}

INSTANTIATE_TEST_SUITE_P(
    NextWindow, ClosedProgramTest,
    ::testing::Values(ClosedProgramCase{"unmapped program with the same window class and title",
                                        u"krita.exe",
                                        false,
                                        {{u"default", u"", u"", true}},
                                        u"default"},
                      ClosedProgramCase{"the same after a moment with no window in front",
                                        u"krita.exe",
                                        true,
                                        {{u"default", u"", u"", true}},
                                        u"default"},
                      ClosedProgramCase{
                          "another notepad, which keeps the preset", u"notepad.exe", false, {}, u"notepad"},
                      ClosedProgramCase{"a program mapped to another preset",
                                        u"mspaint.exe",
                                        true,
                                        {{u"paint", u"mspaint.exe", u"", true}},
                                        u"paint"}),
    [](const ::testing::TestParamInfo<ClosedProgramCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ClosedProgramTest, DefaultStandsBesideTheProgramThatComesNext) {
    front(notepad);
    tick();
    EXPECT_EQ(bar.rect.left, 400 - 43);  // the notepad preset's x-w
    closeNotepad();
    front(krita);
    tick();
    EXPECT_EQ(bar.rect, (Rect{800, 150, 43, 252}));  // default's x+mw, y beside krita
}

// Taking notepad's mapping away while it stays in front gives it default at the next tick.
TEST_F(ForegroundTrackerTest, MappingTakenAwayGivesTheFollowedProgramDefault) {
    struct Case {
        const char* what;
        std::function<void()> takeAway;
    };
    const Case cases[] = {
        {"the key removed and the lists read again", [this] { mapApps({}); }},
        {"the key's value emptied, the lists not read again",
         [this] { files.edit(u"C:\\Tolvane\\config.ini", text::utf16ToCp936(u"[特定应用]\r\nnotepad.exe=\r\n")); }},
        {"the key removed from the file, the lists not read again",
         [this] { files.edit(u"C:\\Tolvane\\config.ini", text::utf16ToCp936(u"[特定应用]\r\n")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mapApps({{u"notepad.exe", u"notepad"}});
        front(notepad);
        tick(3);
        ASSERT_EQ(shown.presetName(), u"notepad");
        takeLoads();

        c.takeAway();
        tick();
        EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"default", u"", u"", true}}));
        EXPECT_EQ(bar.rect.left, 1000);  // default's x+mw beside notepad
        tick(100);
        EXPECT_TRUE(takeLoads().empty());
        EXPECT_EQ(shown.presetName(), u"default");
        EXPECT_EQ(tracking.presetApp, u"");
    }
}

TEST_F(ForegroundTrackerTest, ApplicationsMappedToOnePresetShareItWithoutReloads) {
    const WindowId wordpad = addApp(u"wordpad.exe", 30);
    mapApps({{u"notepad.exe", u"notepad"}, {u"wordpad.exe", u"notepad"}});
    front(notepad);
    tick();
    ASSERT_EQ(takeLoads().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        front(wordpad);
        tick(2);
        front(notepad);
        tick(2);
    }
    EXPECT_TRUE(takeLoads().empty());  // never "default" in between
    EXPECT_EQ(tracking.presetApp, u"notepad.exe");
}

TEST_F(ForegroundTrackerTest, PresetChosenElsewhereStaysUntilAMappedApplicationComes) {
    mapApps({{u"notepad.exe", u"notepad"}});
    shown.addDocument(u"tools", followingPreset());
    front(notepad);
    tick();
    takeLoads();
    front(addWindow(kSelf, {300, 300, 400, 300}, u"Presets"));  // the preset list
    tick();
    shown.show(u"tools");  // chosen there, for no application
    front(other);
    tick(3);
    EXPECT_TRUE(takeLoads().empty());
    EXPECT_EQ(shown.presetName(), u"tools");

    front(notepad);
    tick();
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"notepad", u"notepad.exe", u"", true}}));
}

TEST_F(ForegroundTrackerTest, PresetChosenByHandHoldsWhileItsWindowStaysInFront) {
    mapApps({{u"notepad.exe", u"notepad"}});
    const WindowId secondNotepad = addWindow(processOf(notepad), {500, 300, 600, 500});
    front(notepad);
    tick();
    takeLoads();
    front(addWindow(kSelf, {300, 300, 400, 300}, u"Presets"));  // the preset list
    tick();
    shown.show(u"default");  // chosen there, with notepad followed
    tracker.presetChosenByHand();

    front(notepad);
    tick(20);
    EXPECT_TRUE(takeLoads().empty());
    EXPECT_EQ(shown.presetName(), u"default");
    EXPECT_EQ(bar.rect.left, 1000);  // default's x+mw beside notepad

    // Another window, even of the same application, is matched as usual.
    front(secondNotepad);
    tick();
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"notepad", u"notepad.exe", u"", true}}));
    front(notepad);
    tick();
    EXPECT_TRUE(takeLoads().empty());
    EXPECT_EQ(shown.presetName(), u"notepad");
}

// The hold ends with the window it was chosen for, even when the system hands the closed window's
// handle to a new one, and even when a tick saw no window in front in between.
TEST_F(ForegroundTrackerTest, PresetChosenByHandEndsWithItsWindow) {
    struct Case {
        const char* what;
        bool momentWithoutFront;
        ProcessId newOwner;  // the process of the new window that gets the handle
    };
    const Case cases[] = {
        {"a new notepad gets the handle at once", false, ProcessId{40}},
        {"a new notepad gets the handle after a moment with no window in front", true, ProcessId{40}},
        {"the same notepad opens a new window that gets the handle", true, ProcessId{10}},
    };
    mapApps({{u"notepad.exe", u"notepad"}});
    processes.processes.push_back({u"notepad.exe", ProcessId{40}});
    processes.creationTimes[ProcessId{40}] = 5040;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.windows[notepad] = {ProcessId{10}, u"Untitled", u"", {400, 200, 600, 500}};
        front(notepad);
        tick();
        ASSERT_EQ(shown.presetName(), u"notepad");
        shown.show(u"default");  // chosen in the preset list
        tracker.presetChosenByHand();
        tick(3);
        ASSERT_EQ(shown.presetName(), u"default");
        takeLoads();

        desktop.windows.erase(notepad);
        if (c.momentWithoutFront) {
            front(WindowId::None);
            tick();
        }
        desktop.windows[notepad] = {c.newOwner, u"Untitled", u"", {400, 200, 600, 500}};
        front(notepad);
        tick();
        EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"notepad", u"notepad.exe", u"", true}}));
        EXPECT_EQ(shown.presetName(), u"notepad");
    }
}

TEST_F(ForegroundTrackerTest, FailedLoadIsNotAskedForAgainUntilSomethingChanges) {
    mapApps({{u"notepad.exe", u"broken"}});
    front(notepad);
    tick(5);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"broken", u"notepad.exe", u"", false}}));

    // The preset's file changes: asked for once more.
    files.edit(presetFile(u"broken"), "{");
    tick(3);
    EXPECT_EQ(takeLoads().size(), 1u);

    // Another application in front and back again.
    front(other);
    tick();
    front(notepad);
    tick(3);
    EXPECT_EQ(takeLoads().size(), 1u);

    // The map names another preset.
    mapApps({{u"notepad.exe", u"notepad"}});
    tick(3);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"notepad", u"notepad.exe", u"", true}}));
}

TEST_F(ForegroundTrackerTest, EditedApplicationMapCountsFromTheNextTick) {
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    tick(3);
    EXPECT_EQ(shown.presetName(), u"notepad");

    shown.addDocument(u"editor", followingPreset());
    files.edit(u"C:\\Tolvane\\config.ini", text::utf16ToCp936(u"[特定应用]\r\nnotepad.exe=editor\r\n"));
    tick();
    EXPECT_EQ(shown.presetName(), u"editor");
}

TEST_F(ForegroundTrackerTest, TickStartedFromInsideALoadDoesNothing) {
    // A message box's loop dispatches the timer while the load that opened it runs.
    class ReenteringLoader final : public presets::PresetLoading {
    public:
        ForegroundTracker* tracker = nullptr;
        int loads = 0;
        bool loadPreset(std::u16string_view, std::u16string_view, std::u16string_view) override {
            ++loads;
            tracker->trackForeground();
            return false;
        }
    } loader;
    ForegroundTracker reentered{
        {desktop, processes, files, bar, loader}, shown.value, lists, tracking, placement, drag, u"C:\\Tolvane"};
    loader.tracker = &reentered;
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    reentered.trackForeground();
    EXPECT_EQ(loader.loads, 1);
}

TEST_F(ForegroundTrackerTest, ExecutableNameIsReadOncePerProcess) {
    front(notepad);
    tick(20);
    EXPECT_EQ(processes.nameQueries, 1);

    // The process ended and a new one got its id.
    processes.processes[0].exeName = u"calc.exe";
    processes.creationTimes[processOf(notepad)] = 99999;
    lists.blacklist = {u"calc.exe"};
    tick();
    EXPECT_EQ(processes.nameQueries, 2);
    EXPECT_FALSE(bar.shown);

    // A process whose start time cannot be read is named on every tick.
    processes.creationTimes.erase(processOf(notepad));
    tick(3);
    EXPECT_EQ(processes.nameQueries, 5);
}

TEST_F(ForegroundTrackerTest, WhileDraggingOnlyTheBarMoves) {
    mapApps({{u"notepad.exe", u"notepad"}});
    front(notepad);
    tick();
    takeLoads();
    const Rect pressed = bar.rect;
    desktop.cursor = {pressed.left + 10, pressed.top + 10};
    desktop.leftButton = true;
    drag.leftPressed();
    timers.advance(BarDrag::kDragDelay);
    ASSERT_TRUE(drag.dragging());

    front(other);
    desktop.cursor = {pressed.left + 210, pressed.top + 310};
    tick();
    EXPECT_EQ(tracking.targetWindow, notepad);
    EXPECT_TRUE(takeLoads().empty());
    EXPECT_EQ(bar.rect, (Rect{pressed.left + 200, pressed.top + 300, pressed.width, pressed.height}));
}

class SubMenuTest : public ForegroundTrackerTest {
protected:
    SubMenuTest() {
        shown.addDocument(u"paint", followingPreset(u"x+mw", u"y",
                                                    uR"(, "subMenu": {
            "brush": "brush",
            "Brush|Pen": "pen",
            "a.b[0]": "dotted",
            "(unbalanced": "never",
            "Settings": ""
        })"));
        // The sub documents hold rules of their own, which never apply.
        for (const char16_t* name : {u"brush", u"pen", u"dotted"})
            shown.addDocument(u"paint", followingPreset(u"x+mw", u"y", uR"(, "subMenu": {"Brush": "dotted"})"), name);
        paint = addApp(u"mspaint.exe", 40, {100, 100, 900, 700}, u"Untitled - Paint");
        mapApps({{u"mspaint.exe", u"paint"}});
        front(paint);
        tick();
        takeLoads();
    }

    WindowId dialog(const std::u16string& title) {
        return addWindow(processOf(paint), {200, 200, 300, 200}, title, paint);
    }

    WindowId paint;
};

TEST_F(SubMenuTest, TitleOfADialogChoosesTheDocumentOfTheLastMatchingPattern) {
    struct Case {
        std::u16string title;
        std::u16string config;  // empty: no load
    };
    const Case cases[] = {
        {u"Brush size", u"pen"},    // "brush" and "Brush|Pen" match: the later wins
        {u"Brush settings", u""},   // ... and "Settings" after them: the main document, shown already
        {u"BRUSH", u"pen"},         // case-insensitive
        {u"Choose a pen", u"pen"},  //
        {u"axb0", u"dotted"},       // the member name is the pattern, dots and brackets included
        {u"(unbalanced", u""},      // a pattern that does not compile matches nothing
        {u"Colours", u""},          //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title.begin(), c.title.end()));
        front(paint);
        tick();
        takeLoads();
        front(dialog(c.title));
        tick();
        std::vector<Load> loads = takeLoads();
        if (c.config.empty()) {
            EXPECT_TRUE(loads.empty());
        } else {
            EXPECT_EQ(loads, (std::vector<Load>{{u"paint", u"mspaint.exe", c.config, true}}));
        }
    }
}

TEST_F(SubMenuTest, DocumentStaysWhileTheDialogIsInFrontAndTheMainOneReturnsWithTheMainWindow) {
    const WindowId brushDialog = dialog(u"Brush");
    front(brushDialog);
    tick(10);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"pen", true}}));
    EXPECT_EQ(bar.rect.left, 500);  // placed beside the dialog

    front(paint);
    tick(3);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"", true}}));

    front(brushDialog);
    tick(3);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"pen", true}}));

    // Another dialog that maps to the document shown keeps it without a rebuild; the rules
    // of the document shown ("Brush" -> "dotted") are not the ones that count.
    front(dialog(u"Pen and brush"));
    tick(3);
    EXPECT_TRUE(takeLoads().empty());
}

TEST_F(SubMenuTest, EmptyDocumentNameShowsTheMainDocumentOnce) {
    front(dialog(u"Brush"));
    tick();
    takeLoads();
    front(dialog(u"Settings"));
    tick(10);
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"", true}}));
}

TEST_F(SubMenuTest, FailedDocumentIsNotAskedForAgainForTheSameFile) {
    shown.documents.erase(u"paint\\pen");
    const WindowId brushDialog = dialog(u"Brush");
    front(brushDialog);
    tick();
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"pen", false}}));
    front(dialog(u"Pen"));
    tick(3);
    EXPECT_TRUE(takeLoads().empty());

    files.edit(presetFile(u"paint", u"pen"), "{}");
    front(brushDialog);
    tick();
    EXPECT_EQ(takeLoads().size(), 1u);
}

TEST_F(SubMenuTest, RulesComeFromTheMainDocumentAsItIsNow) {
    shown.reload(followingPreset(u"x+mw", u"y", uR"(, "subMenu": {"Colours": "brush"})"));
    front(dialog(u"Colours"));
    tick();
    EXPECT_EQ(takeLoads(), (std::vector<Load>{{u"paint", u"mspaint.exe", u"brush", true}}));
}

}  // namespace
}  // namespace tolvane::follow
