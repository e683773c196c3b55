#include "core/settings_window/settings_window_model.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/text/encoding.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_preset_document_store.hpp"
#include "fakes/fake_settings_window_ports.hpp"
#include "fakes/fake_shell_services.hpp"

namespace tolvane::settings_window {
namespace {

using Store = fakes::FakePresetDocumentStore::Store;

constexpr char16_t kDefaultDocument[] = u"D:\\Tolvane\\preset\\default\\config.json";
constexpr char16_t kNotepadDocument[] = u"D:\\Tolvane\\preset\\notepad\\config.json";

class SettingsWindow : public testing::Test {
protected:
    fakes::FakeFileSystem files;
    fakes::FakeShellServices shell{&files};
    fakes::FakePresetDocumentStore store;
    fakes::FakeSettingsView view;
    fakes::FakeSettingsHost host;
    SettingsWindowModel model{{view, host, store, shell, files}, {u"Tolvane.exe", u"D:\\Tolvane"}};

    void SetUp() override {
        view.model = &model;
        host.shown = ShownOpacity{kDefaultDocument, 200};
    }
    // The shortcut of this copy, as the shell would leave it.
    std::u16string link() const {
        return std::u16string(*shell.startup) + u"\\" + autostartLinkName({u"Tolvane.exe", u"D:\\Tolvane"});
    }
};

TEST_F(SettingsWindow, OpensWithTheBarsOpacityAndWhetherItsShortcutExists) {
    files.files[link()] = "lnk";
    model.open();
    ASSERT_EQ(view.shows.size(), 1u);
    EXPECT_EQ(view.shows[0].opacity, 200);
    EXPECT_TRUE(view.shows[0].autostartChecked);
    EXPECT_TRUE(model.isOpen());
    // Showing the value the bar already has neither rewrites nor previews it.
    EXPECT_TRUE(view.opacityTexts.empty());
    EXPECT_TRUE(host.previews.empty());
}

TEST_F(SettingsWindow, APresetWithoutOpacityShowsTheOpaque255) {
    host.shown = ShownOpacity{kDefaultDocument, 255};  // what the bar shows for a missing `opacity`
    model.open();
    EXPECT_EQ(view.shows[0].opacity, 255);
    EXPECT_FALSE(view.shows[0].autostartChecked);
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDefaultDocument, u"opacity", 255}}));
}

struct TypedCase {
    std::u16string typed;
    std::optional<std::u16string> settled;  // the box's text once it is left; nothing when it keeps the typed one
    int alpha;
    std::vector<int> previews;  // while typing, then on leaving
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << "\"" << text::utf16ToUtf8(c.typed) << "\""; }
};

class TypedOpacity : public SettingsWindow, public testing::WithParamInterface<TypedCase> {};

// The bar previews only values it can be seen at; the box keeps what is typed until it is
// left, then shows the value in use, clamped to kMinOpacity..255.
TEST_P(TypedOpacity, IsPreviewedInRangeAndClampedWhenTheBoxIsLeft) {
    model.open();  // at 200
    model.opacityTextChanged(GetParam().typed);
    EXPECT_TRUE(view.opacityTexts.empty()) << "rewritten while typing";
    model.opacityBoxLeft();
    EXPECT_EQ(view.opacityTexts, GetParam().settled ? std::vector{*GetParam().settled} : std::vector<std::u16string>{});
    EXPECT_EQ(host.previews, GetParam().previews);  // the box's echo of our own text is not a second edit
    EXPECT_EQ(model.opacity(), GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedOpacity,
                         testing::Values(TypedCase{u"128", std::nullopt, 128, {128}},
                                         TypedCase{u"30", std::nullopt, 30, {30}},
                                         TypedCase{u"255", std::nullopt, 255, {255}},
                                         TypedCase{u"200", std::nullopt, 200, {}}, TypedCase{u"29", u"30", 30, {30}},
                                         TypedCase{u"1", u"30", 30, {30}}, TypedCase{u"0", u"30", 30, {30}},
                                         TypedCase{u"-5", u"30", 30, {30}}, TypedCase{u"", u"200", 200, {}},
                                         TypedCase{u"abc", u"200", 200, {}}, TypedCase{u"256", u"255", 255, {255}},
                                         TypedCase{u"300", u"255", 255, {255}},
                                         TypedCase{u"99999999999999999999999", u"255", 255, {255}},
                                         TypedCase{u"12abc", u"30", 30, {30}}, TypedCase{u" 42", u"42", 42, {42}}));

// Emptying the box and typing another value gives that value: the box is not rewritten
// under the caret, and the bar never previews the values on the way.
TEST_F(SettingsWindow, AValueTypedIntoAnEmptiedBoxIsTheValueTyped) {
    model.open();
    for (const char16_t* text : {u"20", u"2", u"", u"1", u"15", u"150"}) model.opacityTextChanged(text);
    EXPECT_TRUE(view.opacityTexts.empty());
    EXPECT_EQ(host.previews, (std::vector{150}));
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDefaultDocument, u"opacity", 150}}));
}

// Saving settles a box that was not left; a bar stored below the floor opens at the floor.
TEST_F(SettingsWindow, SavingAndOpeningKeepTheBarVisible) {
    model.open();
    model.opacityTextChanged(u"5");
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDefaultDocument, u"opacity", kMinOpacity}}));

    host.shown = ShownOpacity{kDefaultDocument, 1};
    host.previews.clear();
    model.open();
    EXPECT_EQ(view.shows.back().opacity, kMinOpacity);
    EXPECT_EQ(host.previews, (std::vector{kMinOpacity}));
}

struct WheelCase {
    int start;
    std::vector<int> deltas;
    std::vector<std::u16string> shown;  // the box's texts, one for each whole notch reached
    friend void PrintTo(const WheelCase& c, std::ostream* os) {
        *os << c.start;
        for (int delta : c.deltas) *os << (delta > 0 ? " +" : " ") << delta;
    }
};

class WheelOverTheBox : public SettingsWindow, public testing::WithParamInterface<WheelCase> {};

TEST_P(WheelOverTheBox, StepsTenANotchWithinTheRange) {
    host.shown = ShownOpacity{kDefaultDocument, GetParam().start};
    model.open();
    for (int delta : GetParam().deltas) model.opacityWheel(delta);
    EXPECT_EQ(view.opacityTexts, GetParam().shown);
    EXPECT_EQ(host.previews.size(), GetParam().shown.size());
}

INSTANTIATE_TEST_SUITE_P(
    Turns, WheelOverTheBox,
    testing::Values(WheelCase{250, {120}, {u"255"}}, WheelCase{35, {-120}, {u"30"}}, WheelCase{128, {240}, {u"148"}},
                    WheelCase{128, {-360}, {u"98"}}, WheelCase{255, {120, -120}, {u"255", u"245"}},
                    // A fine wheel sends parts of a notch; the window steps once a whole notch is turned.
                    WheelCase{128, {60, 30}, {}}, WheelCase{128, {60, 60, 60}, {u"138"}},
                    WheelCase{128, {-40, -40, -40}, {u"118"}}));

TEST_F(SettingsWindow, TheWheelStepsFromWhatWasTyped) {
    model.open();
    model.opacityTextChanged(u"77");
    model.opacityWheel(120);
    EXPECT_EQ(view.opacityTexts, std::vector<std::u16string>{u"87"});
    EXPECT_EQ(host.previews, (std::vector{77, 87}));
}

TEST_F(SettingsWindow, ClosingWithoutSavingGivesTheBarItsStoredOpacityBack) {
    model.open();
    model.opacityTextChanged(u"90");
    model.closing();
    EXPECT_EQ(host.restores, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(store.stores.empty());
    EXPECT_FALSE(model.isOpen());

    model.closing();  // the window's last word after it was already done with
    EXPECT_EQ(host.closes, 1);
}

TEST_F(SettingsWindow, SavingStoresOnlyTheOpacityIntoTheDocumentShownAtOpeningAndCloses) {
    model.open();
    host.shown = ShownOpacity{kNotepadDocument, 255};  // the bar moved on to another preset meanwhile
    model.opacityTextChanged(u"90");
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDefaultDocument, u"opacity", 90}}));
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(host.closes, 1);  // once, although the closing window reported it too
    // The bar shows its own document's opacity again, not the preview meant for another one.
    EXPECT_EQ(host.restores, 1);
    EXPECT_FALSE(model.isOpen());
}

TEST_F(SettingsWindow, AFailedSaveKeepsTheWindowOpenAndSaysSo) {
    model.open();
    model.opacityTextChanged(u"90");
    store.succeeds = false;
    model.saveClicked();
    EXPECT_EQ(view.problem, kSaveFailed);
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(host.restores, 0);  // the preview stays while the window does
    EXPECT_TRUE(model.isOpen());

    store.succeeds = true;
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kDefaultDocument, u"opacity", 90}}));
    EXPECT_EQ(view.closes, 1);
}

TEST_F(SettingsWindow, WithoutAShownDocumentOnlyTheShortcutCanChange) {
    host.shown.reset();
    model.open();
    EXPECT_EQ(view.shows[0].opacity, std::nullopt);
    model.opacityTextChanged(u"90");
    model.opacityWheel(120);
    EXPECT_TRUE(host.previews.empty());
    model.saveClicked();
    EXPECT_TRUE(store.stores.empty());
    EXPECT_EQ(view.problem, kNoPresetShown);
    EXPECT_TRUE(model.isOpen());
    model.autostartClicked();
    EXPECT_EQ(view.autostartChecked, true);
}

TEST_F(SettingsWindow, OpeningAnOpenWindowBringsItToTheFrontAndOpeningAgainStartsAfresh) {
    model.open();
    model.opacityTextChanged(u"90");
    model.opacityWheel(60);
    model.open();
    EXPECT_EQ(view.shows.size(), 1u);
    EXPECT_EQ(view.broughtToFront, 1);
    EXPECT_EQ(model.opacity(), 90);

    model.closing();
    host.shown = ShownOpacity{kNotepadDocument, 128};
    model.open();
    ASSERT_EQ(view.shows.size(), 2u);
    EXPECT_EQ(view.shows[1].opacity, 128);
    model.opacityWheel(60);  // half a notch left from before counts for nothing now
    EXPECT_EQ(model.opacity(), 128);
    model.saveClicked();
    EXPECT_EQ(store.stores, (std::vector<Store>{{kNotepadDocument, u"opacity", 128}}));
}

TEST_F(SettingsWindow, EventsOfAClosedWindowChangeNothing) {
    model.opacityTextChanged(u"90");
    model.opacityWheel(120);
    model.autostartClicked();
    model.saveClicked();
    model.closing();
    EXPECT_TRUE(host.previews.empty());
    EXPECT_TRUE(shell.shortcuts.empty());
    EXPECT_TRUE(store.stores.empty());
    EXPECT_EQ(host.closes, 0);
}

TEST_F(SettingsWindow, TheCheckBoxTogglesTheShortcutAndShowsWhetherItExists) {
    model.open();
    model.autostartClicked();
    EXPECT_EQ(view.autostartChecked, true);
    EXPECT_TRUE(files.exists(link()));
    EXPECT_EQ(view.problem, u"");
    model.autostartClicked();
    EXPECT_EQ(view.autostartChecked, false);
    EXPECT_FALSE(files.exists(link()));
    EXPECT_EQ(view.problem, u"");
    EXPECT_TRUE(store.stores.empty());  // independent of saving
}

struct ShortcutFailure {
    const char* name;
    bool existsBefore;
    bool createSucceeds;
    bool removeSucceeds;
    bool shellWritesFile;  // false: the shell says it saved the shortcut, but nothing is there
    bool checkedAfter;
    const char16_t* problem;
    friend void PrintTo(const ShortcutFailure& c, std::ostream* os) { *os << c.name; }
};

class ShortcutFailures : public SettingsWindow, public testing::WithParamInterface<ShortcutFailure> {};

TEST_P(ShortcutFailures, TheBoxShowsWhatIsOnDiskAndTheLineSaysWhy) {
    const ShortcutFailure& c = GetParam();
    fakes::FakeShellServices quiet;  // answers as told but writes no file
    fakes::FakeShellServices& used = c.shellWritesFile ? shell : quiet;
    used.succeeds = c.createSucceeds;
    used.removeSucceeds = c.removeSucceeds;
    SettingsWindowModel window{{view, host, store, used, files}, {u"Tolvane.exe", u"D:\\Tolvane"}};
    view.model = &window;
    if (c.existsBefore) files.files[link()] = "lnk";
    window.open();
    window.autostartClicked();
    EXPECT_EQ(view.autostartChecked, c.checkedAfter);
    EXPECT_EQ(view.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutFailures,
    testing::Values(ShortcutFailure{"CreateFails", false, false, true, true, false, kAutostartCreateFailed},
                    ShortcutFailure{"RemoveFails", true, true, false, true, true, kAutostartRemoveFailed},
                    ShortcutFailure{"CreatedButMissing", false, true, true, false, false, kAutostartCreateFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindow, AnUnknownStartupFolderLeavesTheBoxUncheckedAndSaysSo) {
    shell.startup.reset();
    model.open();
    EXPECT_FALSE(view.shows[0].autostartChecked);
    model.autostartClicked();
    EXPECT_EQ(view.autostartChecked, false);
    EXPECT_EQ(view.problem, kNoStartupFolder);
    EXPECT_TRUE(shell.shortcuts.empty());

    // A later success clears the line.
    shell.startup = u"C:\\Startup";
    model.autostartClicked();
    EXPECT_EQ(view.autostartChecked, true);
    EXPECT_EQ(view.problem, u"");
}

}  // namespace
}  // namespace tolvane::settings_window
