#include "core/editing/item_editor_model.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/actions/virtual_keys.hpp"
#include "core/editing/item_editor_messages.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "fakes/fake_dialogs.hpp"
#include "fakes/fake_file_system.hpp"
#include "fakes/fake_item_editor_ports.hpp"
#include "tests/core/editing/editing_test_support.hpp"

namespace tolvane::editing {
namespace {

using test_support::down;
using test_support::parsed;
using test_support::up;
using test_support::utf8;

namespace vk = actions::vk;
using fakes::FakeFileSystem;
using fakes::FakeItemEditorHost;
using fakes::FakeItemEditorView;

// A group whose click the list cannot show exactly, items with an icon that is there, one
// that is missing, one outside the preset folder, and a name ending in a blank.
constexpr std::string_view kEditorPreset = R"({
  "items": {
    "编辑": {
      "tip": "编辑工具", "icon": "icons/edit.png", "click": "key||^a||x",
      "items": {
        "复制": {"tip": "复制所选", "icon": "icons/copy.png", "click": "key||^c", "rclick": "run||notepad.exe", "x": 1},
        "粘贴": {"icon": "icons/missing.png"},
        "外面": {"icon": "../outside.png"},
        "尾空格 ": {}
      }
    },
    "窗口": {"click": "window||top", "items": {}}
  }
})";

constexpr char16_t kPresetFolder[] = u"C:\\Tolvane\\preset\\default";
const std::string kPng("\x89PNG\r\n\x1A\nrest", 12);
const std::string kOtherPng("\x89PNG\r\n\x1A\nother", 13);

std::u16string inPreset(std::u16string_view relative) { return kPresetFolder + (u"\\" + std::u16string(relative)); }

const EntryPlace kCopyItem{0, 0};

class ItemEditorModelTest : public testing::Test {
protected:
    FakeFileSystem files;
    FakeItemEditorHost host{parsed(kEditorPreset)};
    FakeItemEditorView view;
    fakes::FakeDialogs dialogs;
    ItemEditorModel model{view, host, files, dialogs};

    void SetUp() override {
        view.model = &model;
        files.files[inPreset(u"icons\\edit.png")] = kPng;
        files.files[inPreset(u"icons\\copy.png")] = kPng;
        files.files[u"C:\\Tolvane\\preset\\outside.png"] = kPng;
    }

    // What the window holds right after opening, as "确定" would report it.
    static ItemEditorInput shownInput(const FakeItemEditorView& window) {
        const auto& shown = window.shows.back();
        return {shown.caption, shown.tip, shown.icon, shown.sound, shown.click, shown.rclick};
    }
    ItemEditorInput shownInput() const { return shownInput(view); }
    void press(ActionSlot slot, const std::vector<RecordedKeyEvent>& events) {
        for (auto event : events) model.keyEvent(slot, event);
    }
    std::string clickOf(const EntryPlace& place) const { return utf8(host.entryFields(place)->click); }
    std::string layout() const {
        std::string text;
        for (std::int32_t i = 0; i < host.editor.itemCount(0); ++i)
            text += utf8(host.editor.itemFields(0, i)->caption) + ";";
        return text;
    }
};

TEST_F(ItemEditorModelTest, OpenShowsTheEntryWithItsActionsPreviewAndMoveButtons) {
    ASSERT_TRUE(model.open(kCopyItem));
    EXPECT_TRUE(model.isOpen());
    ASSERT_EQ(view.shows.size(), 1u);
    const ItemEditorContent expected{false,
                                     u"复制",
                                     u"复制所选",
                                     u"icons/copy.png",
                                     inPreset(u"icons\\copy.png"),
                                     24,
                                     u"",
                                     {ActionChoice::Keys, u"^c"},
                                     {ActionChoice::Program, u"notepad.exe"},
                                     false,
                                     true,
                                     kCornerDrawnClear};  // the fixture's pictures carry no alpha
    EXPECT_EQ(view.shows[0], expected);
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "Ctrl+C");  // what its notation sends
}

TEST_F(ItemEditorModelTest, TheRecordingBoxFollowsATypedNotation) {
    ASSERT_TRUE(model.open(kCopyItem));
    model.argumentChanged(ActionSlot::Click, {ActionChoice::Keys, u"^+z"});
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "Ctrl+Shift+Z");
    model.argumentChanged(ActionSlot::Click, {ActionChoice::Keys, u"^{ENTR"});
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "");  // never keys the text does not send
}

TEST_F(ItemEditorModelTest, PreviewOnlyForAnIconInsideThePresetThatExistsAndMovesOnlyAwayFromTheEdges) {
    struct Case {
        EntryPlace place;
        std::u16string preview;
        bool up, down;
        ActionChoice click;
    };
    const Case cases[] = {
        {{0, std::nullopt}, inPreset(u"icons\\edit.png"), false, true, ActionChoice::Other},
        {{1, std::nullopt}, u"", true, false, ActionChoice::WindowTopmost},
        {{0, 1}, u"", true, true, ActionChoice::None},  // the file is missing
        {{0, 2}, u"", true, true, ActionChoice::None},  // outside the preset, although it exists
        {{0, 3}, u"", true, false, ActionChoice::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place.group << "/" << c.place.item.value_or(-1));
        ASSERT_TRUE(model.open(c.place));
        const auto& shown = view.shows.back();
        EXPECT_EQ(shown.isGroup, c.place.isGroup());
        EXPECT_EQ(utf8(shown.iconPreview), utf8(c.preview));
        EXPECT_EQ(shown.canMoveUp, c.up);
        EXPECT_EQ(shown.canMoveDown, c.down);
        EXPECT_EQ(shown.click.choice, c.click);
        EXPECT_EQ(model.place(), c.place) << "an open editor switches to the new entry";
    }
}

TEST_F(ItemEditorModelTest, OpenOnAMissingEntryShowsNothing) {
    for (const EntryPlace place : {EntryPlace{7, std::nullopt}, EntryPlace{0, 9}, EntryPlace{1, 0}}) {
        EXPECT_FALSE(model.open(place));
    }
    EXPECT_TRUE(view.shows.empty());
    EXPECT_FALSE(model.isOpen());
}

TEST_F(ItemEditorModelTest, RecordedKeysFillTheArgumentBoxOrSayWhyNot) {
    struct Case {
        const char* label;
        std::vector<RecordedKeyEvent> events;
        std::string readable;
        std::string argument;  // empty: the box is left alone
        std::u16string problem;
    };
    const std::uint16_t a = 'A', e = 'E', kSemicolon = 0xBA, kLeftWin = 0x5B;
    const Case cases[] = {
        {"chord", {down(vk::kControl), down(a), up(a), up(vk::kControl)}, "Ctrl+A", "^a", u""},
        {"modifier alone so far", {down(vk::kControl)}, "", "", u""},
        {"win key", {down(kLeftWin), down(e), up(e), up(kLeftWin)}, "", "", u"Win 键无法发送"},
        {"key without notation", {down(kSemicolon), up(kSemicolon)}, "", "", u"这个键没有写法，请手写"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeItemEditorView fresh;
        ItemEditorModel editor{fresh, host, files, dialogs};
        ASSERT_TRUE(editor.open(kCopyItem));
        for (auto event : c.events) editor.keyEvent(ActionSlot::RightClick, event);
        auto& slot = fresh.slot(ActionSlot::RightClick);
        if (!c.readable.empty()) {
            EXPECT_EQ(utf8(slot.recordedKeys), c.readable);
        }
        if (c.argument.empty()) {
            EXPECT_TRUE(slot.arguments.empty());
        } else {
            ASSERT_FALSE(slot.arguments.empty());
            EXPECT_EQ(utf8(slot.arguments.back()), c.argument);
        }
        EXPECT_EQ(utf8(slot.problem), utf8(c.problem));
        EXPECT_TRUE(fresh.slot(ActionSlot::Click).arguments.empty()) << "the other slot is left alone";
    }
}

TEST_F(ItemEditorModelTest, ARecordingStartsAfreshWhenTheBoxGetsTheFocusAgain) {
    ASSERT_TRUE(model.open(kCopyItem));
    press(ActionSlot::Click, {down(vk::kControl), down('A'), up('A'), up(vk::kControl)});
    model.recordingStarted(ActionSlot::Click);
    press(ActionSlot::Click, {down('B'), up('B')});
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "B");
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).arguments.back()), "b");
}

TEST_F(ItemEditorModelTest, ALongRecordingKeepsItsNewestStrokesWithTheirModifiers) {
    ASSERT_TRUE(model.open(kCopyItem));
    // A held key repeats its press: it must not push the Ctrl press out.
    press(ActionSlot::Click, {down(vk::kControl)});
    for (int i = 0; i < 200; ++i) model.keyEvent(ActionSlot::Click, down('A'));
    press(ActionSlot::Click, {up('A'), up(vk::kControl)});
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "Ctrl+A");

    // Ctrl held over a long run of keys: the oldest keys go, Ctrl stays on the newest.
    model.recordingStarted(ActionSlot::Click);
    press(ActionSlot::Click, {down(vk::kControl)});
    for (int i = 0; i < 100; ++i) press(ActionSlot::Click, {down('X'), up('X')});
    press(ActionSlot::Click, {down('Z'), up('Z')});
    const std::string readable = utf8(view.slot(ActionSlot::Click).recordedKeys);
    EXPECT_TRUE(readable.starts_with("Ctrl+X, ")) << readable;
    EXPECT_TRUE(readable.ends_with(", Ctrl+Z")) << readable;
    EXPECT_LT(readable.size(), 64u * 8) << "the recording is bounded";

    // Separate chords: whole old chords go.
    model.recordingStarted(ActionSlot::Click);
    for (int i = 0; i < 60; ++i) press(ActionSlot::Click, {down(vk::kShift), down('Q'), up('Q'), up(vk::kShift)});
    press(ActionSlot::Click, {down(vk::kControl), down('Z'), up('Z'), up(vk::kControl)});
    const std::string chords = utf8(view.slot(ActionSlot::Click).recordedKeys);
    EXPECT_TRUE(chords.starts_with("Shift+Q, ")) << chords;
    EXPECT_TRUE(chords.ends_with(", Ctrl+Z")) << chords;
}

TEST_F(ItemEditorModelTest, ATypedNotationIsCheckedAndItsProblemNamesThePlace) {
    struct Case {
        ActionChoice choice;
        std::u16string argument;
        std::string start;     // the problem line's start; empty when the text is fine
        std::string fragment;  // something it must say
    };
    const Case cases[] = {
        {ActionChoice::Keys, u"^c", "", ""},
        {ActionChoice::Keys, u"ab{ENTER", "第 3 个字符：", "{ 没有配对的 }"},
        {ActionChoice::Keys, u"ab}", "第 3 个字符：", "}"},
        {ActionChoice::Keys, u"{ENTR}", "第 1 个字符：", "是不是 {ENTER}"},
        {ActionChoice::Keys, u"x{f55}", "第 2 个字符：", "{f55}"},
        {ActionChoice::Keys, u"{LEFT x}", "第 1 个字符：", "次数"},
        {ActionChoice::Keys, u"{LEFT 5000}", "第 1 个字符：", "1000"},
        {ActionChoice::Keys, u"^(ab", "第 2 个字符：", "( 没有配对的 )"},
        {ActionChoice::Keys, u"a)", "第 2 个字符：", ")"},
        {ActionChoice::Keys, u"a^", "第 2 个字符：", "^ 后面没有"},
        {ActionChoice::Keys, u"𠀀中{", "第 3 个字符：", "{ 没有配对的 }"},  // a surrogate pair is one character
        {ActionChoice::Keys, u"a||b", "不能含有", ""},
        {ActionChoice::Program, u"a.exe||b", "不能含有", ""},
        {ActionChoice::Program, u"{ENTER", "", ""},
        {ActionChoice::Other, u"key||{", "", ""},
        // Sent, but not as they look: a warning that names what to write.
        {ActionChoice::Keys, u"ctrl+f", "“ctrl+f”会逐个输入", "如“^f”"},
        {ActionChoice::Keys, u"Ctrl+Shift+S", "“Ctrl+Shift+S”会逐个输入", "如“^+s”"},
        {ActionChoice::Keys, u"win+d", "“win+d”会逐个输入", "Windows 键无法发送"},
        {ActionChoice::Keys, u"F5", "“F5”会输入这几个字符", "“{F5}”"},
        {ActionChoice::Keys, u"enter", "“enter”会输入这几个字符", "“{ENTER}”"},
        {ActionChoice::Keys, u"f", "", ""},
        {ActionChoice::Program, u"ctrl+f", "", ""},
    };
    ASSERT_TRUE(model.open(kCopyItem));
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.argument));
        model.argumentChanged(ActionSlot::Click, {c.choice, c.argument});
        const std::string problem = utf8(view.slot(ActionSlot::Click).problem);
        if (c.start.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_TRUE(problem.starts_with(c.start)) << problem;
            EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
        }
    }
}

TEST_F(ItemEditorModelTest, KeysThatOnlyLookLikeAShortcutAreWarnedOfAndStillSavedAsTyped) {
    ASSERT_TRUE(model.open(kCopyItem));
    ItemEditorInput input = shownInput();
    input.click = {ActionChoice::Keys, u"ctrl+f"};
    model.argumentChanged(ActionSlot::Click, input.click);
    EXPECT_FALSE(view.slot(ActionSlot::Click).problem.empty());
    model.okClicked(input);
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->click), "key||ctrl+f");
    EXPECT_FALSE(model.isOpen());
}

TEST_F(ItemEditorModelTest, OkAppliesTheFieldsAndCloses) {
    ASSERT_TRUE(model.open(kCopyItem));
    ItemEditorInput input = shownInput();
    input.caption = u" 复制全部\u3000";
    input.tip = u"新提示";
    input.click = {ActionChoice::Keys, u"^+c"};
    input.rclick = {ActionChoice::Program, u""};  // an empty command is no action
    model.okClicked(input);

    const EntryFields expected{u"复制全部", u"新提示", u"icons/copy.png", u"", u"key||^+c", u""};
    EXPECT_EQ(host.entryFields(kCopyItem), expected);
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(model.isOpen());
}

TEST_F(ItemEditorModelTest, OkOnAnUntouchedEntryChangesNothing) {
    // Forms the window cannot show exactly, and a name ending in a blank, are kept.
    for (const EntryPlace place : {EntryPlace{0, std::nullopt}, EntryPlace{0, 3}}) {
        const std::string before = utf8(host.editor.document().toTextW());
        ASSERT_TRUE(model.open(place));
        model.okClicked(shownInput());
        EXPECT_FALSE(model.isOpen());
        EXPECT_EQ(utf8(host.editor.document().toTextW()), before);
    }
    EXPECT_EQ(clickOf({0, std::nullopt}), "key||^a||x");
}

TEST_F(ItemEditorModelTest, OkRefusesWhatCannotBeSavedAndStaysOpen) {
    struct Case {
        const char* label;
        std::u16string caption;
        ActionDraft click;
        ActionDraft rclick;
        std::u16string problem;  // the window's line
        bool clickProblem, rclickProblem;
    };
    const ActionDraft kCopy{ActionChoice::Keys, u"^c"}, kNotepad{ActionChoice::Program, u"notepad.exe"};
    const Case cases[] = {
        {"blank name", u" \u3000 ", kCopy, kNotepad, kEmptyCaption, false, false},
        {"name taken", u"粘贴", kCopy, kNotepad, u"同一层已有这个名称", false, false},
        {"bad name", std::u16string(u"a\0b", 3), kCopy, kNotepad, u"名称里有不能用的字符", false, false},
        {"bad notation", u"复制", {ActionChoice::Keys, u"{ENTER"}, kNotepad, u"", true, false},
        {"separator", u"复制", kCopy, {ActionChoice::FileOrAddress, u"http://a||b"}, u"", false, true},
        {"both", u"复制", {ActionChoice::Keys, u"^"}, {ActionChoice::Keys, u"}"}, u"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string before = utf8(host.editor.document().toTextW());
        ASSERT_TRUE(model.open(kCopyItem));
        view.problem.clear();
        ItemEditorInput input = shownInput();
        input.caption = c.caption;
        input.click = c.click;
        input.rclick = c.rclick;
        model.okClicked(input);
        EXPECT_TRUE(model.isOpen());
        EXPECT_EQ(view.closes, 0);
        EXPECT_EQ(utf8(view.problem), utf8(c.problem));
        EXPECT_EQ(view.slot(ActionSlot::Click).problem.empty(), !c.clickProblem);
        EXPECT_EQ(view.slot(ActionSlot::RightClick).problem.empty(), !c.rclickProblem);
        EXPECT_EQ(utf8(host.editor.document().toTextW()), before);
    }
}

TEST_F(ItemEditorModelTest, OutcomesOtherThanSavedKeepTheWindowOpenUnlessTheUserReloads) {
    struct Case {
        EditOutcome outcome;
        bool answer;  // to a question, when one is asked
        bool asks;
        bool reloads;
        bool staysOpen;
    };
    const Case cases[] = {
        {EditOutcome::FileChanged, true, true, true, false},
        {EditOutcome::FileChanged, false, true, false, true},
        {EditOutcome::WriteFailed, true, false, false, true},
        {EditOutcome::NoDocument, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome) * 10 + c.answer);
        FakeItemEditorView window;
        FakeItemEditorHost bar{parsed(kEditorPreset)};
        ItemEditorModel editor{window, bar, files, dialogs};
        window.model = &editor;
        window.answers = {c.answer};
        ASSERT_TRUE(editor.open(kCopyItem));
        bar.nextOutcome = c.outcome;
        ItemEditorInput input = shownInput(window);
        input.caption = u"新名";
        editor.okClicked(input);

        ASSERT_EQ(window.questions.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(utf8(window.questions[0]), utf8(kFileChangedQuestion));
        }
        EXPECT_EQ(bar.reloads, c.reloads ? 1 : 0);
        EXPECT_EQ(editor.isOpen(), c.staysOpen);
        EXPECT_EQ(bar.closes, c.staysOpen ? 0 : 1);
        if (c.staysOpen) {
            EXPECT_FALSE(window.problem.empty());
        }
        EXPECT_EQ(utf8(bar.entryFields(kCopyItem)->caption), "复制") << "nothing was applied";
    }
}

TEST_F(ItemEditorModelTest, DeleteAsksFirstAndRemovesOnlyOnYes) {
    ASSERT_TRUE(model.open(kCopyItem));
    model.deleteClicked();  // "否"
    EXPECT_EQ(utf8(view.questions.back()), "删除项目“复制”吗？");
    EXPECT_EQ(layout(), "复制;粘贴;外面;尾空格 ;");
    EXPECT_TRUE(model.isOpen());

    view.answers = {true};
    model.deleteClicked();
    EXPECT_EQ(layout(), "粘贴;外面;尾空格 ;");
    EXPECT_FALSE(model.isOpen());
    EXPECT_EQ(host.closes, 1);

    ASSERT_TRUE(model.open({1, std::nullopt}));
    view.answers = {true};
    model.deleteClicked();
    EXPECT_EQ(utf8(view.questions.back()), "删除分组“窗口”和其中的所有项目吗？");
    EXPECT_EQ(host.editor.groupCount(), 1);
}

TEST_F(ItemEditorModelTest, MoveKeepsTheEditorOnTheEntryAndUpdatesTheButtons) {
    ASSERT_TRUE(model.open(kCopyItem));
    model.moveClicked(MoveDirection::Down);
    EXPECT_EQ(layout(), "粘贴;复制;外面;尾空格 ;");
    EXPECT_EQ(model.place(), (EntryPlace{0, 1}));
    EXPECT_EQ(view.moveEnabled, std::pair(true, true));

    model.moveClicked(MoveDirection::Down);
    model.moveClicked(MoveDirection::Down);
    EXPECT_EQ(layout(), "粘贴;外面;尾空格 ;复制;");
    EXPECT_EQ(view.moveEnabled, std::pair(true, false));

    model.moveClicked(MoveDirection::Down);  // past the edge: refused, nothing moves
    EXPECT_EQ(model.place(), (EntryPlace{0, 3}));
    EXPECT_FALSE(view.problem.empty());
    EXPECT_TRUE(model.isOpen());

    // What the window still holds goes to the entry where it now is.
    ItemEditorInput input = shownInput();
    input.tip = u"移动后";
    model.okClicked(input);
    EXPECT_EQ(utf8(host.entryFields({0, 3})->tip), "移动后");
    EXPECT_EQ(utf8(host.entryFields({0, 3})->caption), "复制");
}

TEST_F(ItemEditorModelTest, ClosingEndsTheEditOnceHoweverTheWindowCloses) {
    ASSERT_TRUE(model.open(kCopyItem));
    model.cancelClicked();
    model.closing();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(host.closes, 1);

    ASSERT_TRUE(model.open(kCopyItem));
    model.closing();  // the close button
    model.cancelClicked();
    EXPECT_EQ(host.closes, 2);

    // A window that closes without reporting it still ends the edit.
    view.model = nullptr;
    ASSERT_TRUE(model.open(kCopyItem));
    model.cancelClicked();
    EXPECT_EQ(host.closes, 3);
    EXPECT_FALSE(model.isOpen());
}

// What counts as a change not saved, and what leaving does with it for each answer.
TEST_F(ItemEditorModelTest, LeavingAsksOnlyAboutChangesNotSavedAndDoesAsAnswered) {
    struct Change {
        const char* label;
        std::function<void(ItemEditorModel&, FakeItemEditorView&)> make;
    };
    const Change changes[] = {
        {"the name", [](ItemEditorModel&, FakeItemEditorView& window) { window.held.caption = u"复制全部"; }},
        {"the tip", [](ItemEditorModel&, FakeItemEditorView& window) { window.held.tip = u"新提示"; }},
        {"a recorded key",
         [](ItemEditorModel& editor, FakeItemEditorView&) {
             for (auto event : {down(vk::kControl), down('D'), up('D'), up(vk::kControl)})
                 editor.keyEvent(ActionSlot::Click, event);
         }},
        {"the kind of an action",
         [](ItemEditorModel&, FakeItemEditorView& window) { window.held.rclick.choice = ActionChoice::None; }},
    };
    for (const Change& change : changes) {
        for (const platform::SaveAnswer answer :
             {platform::SaveAnswer::Save, platform::SaveAnswer::DontSave, platform::SaveAnswer::Cancel}) {
            SCOPED_TRACE(std::string(change.label) + " " + std::to_string(static_cast<int>(answer)));
            FakeItemEditorHost bar{parsed(kEditorPreset)};
            FakeItemEditorView window;
            fakes::FakeDialogs asked;
            ItemEditorModel editor{window, bar, files, asked};
            window.model = &editor;
            ASSERT_TRUE(editor.open(kCopyItem));
            EXPECT_FALSE(editor.hasUnsavedChanges());
            change.make(editor, window);
            ASSERT_TRUE(editor.hasUnsavedChanges());
            asked.saveAnswers = {answer};
            const bool left = editor.leave();
            ASSERT_EQ(asked.questions.size(), 1u);
            EXPECT_EQ(left, answer != platform::SaveAnswer::Cancel);
            EXPECT_EQ(editor.isOpen(), answer == platform::SaveAnswer::Cancel);
            EXPECT_EQ(bar.changed.size(), answer == platform::SaveAnswer::Save ? 1u : 0u);
            EXPECT_TRUE(bar.discarded.empty());
        }
    }
    // Untouched, it closes without a word.
    ASSERT_TRUE(model.open(kCopyItem));
    EXPECT_TRUE(model.leave());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(ItemEditorModelTest, ASaveThatIsRefusedOnLeavingKeepsTheEditorOpenAndSaysWhy) {
    ASSERT_TRUE(model.open(kCopyItem));
    view.held.caption = u"粘贴";
    dialogs.saveAnswers = {platform::SaveAnswer::Save};
    EXPECT_FALSE(model.leave());
    EXPECT_TRUE(model.isOpen());
    EXPECT_EQ(utf8(view.problem), "同一层已有这个名称");
}

// An entry made for the editor is taken back unless it is saved, however the editor goes.
TEST_F(ItemEditorModelTest, ANewEntryIsTakenBackUnlessSaved) {
    struct Case {
        const char* label;
        std::function<void()> end;
        bool kept;
    };
    const Case cases[] = {
        {"取消", [&] { model.cancelClicked(); }, false},
        {"the close button", [&] { view.close(); }, false},
        {"不保存",
         [&] {
             dialogs.saveAnswers = {platform::SaveAnswer::DontSave};
             (void)model.leave();
         },
         false},
        {"保存",
         [&] {
             dialogs.saveAnswers = {platform::SaveAnswer::Save};
             (void)model.leave();
         },
         true},
        {"确定, untouched", [&] { model.okClicked(view.input()); }, true},
        {"read anew under it", [&] { model.drop(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        host.discarded.clear();
        ASSERT_EQ(host.editor.addItem(0, 3), EditResult::Done);
        const std::int32_t items = host.editor.itemCount(0);
        ASSERT_TRUE(model.open({0, 3}, true));
        EXPECT_TRUE(model.hasUnsavedChanges()) << "a new entry is not saved until confirmed";
        c.end();
        EXPECT_FALSE(model.isOpen());
        EXPECT_EQ(host.discarded.size(), c.kept ? 0u : 1u);
        EXPECT_EQ(host.editor.itemCount(0), c.kept ? items : items - 1);
    }
}

TEST_F(ItemEditorModelTest, ATakenNameIsPointedOutWhileTyping) {
    ASSERT_TRUE(model.open(kCopyItem));
    const struct {
        std::u16string typed;
        bool taken;
    } cases[] = {{u"粘贴", true}, {u" 粘贴 ", true}, {u"粘", false}, {u"复制", false}, {u"编辑", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.typed));
        model.captionChanged(c.typed);
        EXPECT_EQ(utf8(view.nameProblem), c.taken ? "同一层已有这个名称" : "");
    }
}

TEST_F(ItemEditorModelTest, ClearEmptiesTheKeysAndANewRecordingStartsFromNothing) {
    ASSERT_TRUE(model.open(kCopyItem));
    press(ActionSlot::Click, {down(vk::kControl), down('I'), up('I'), up(vk::kControl)});
    model.clearKeysClicked(ActionSlot::Click);
    EXPECT_EQ(utf8(view.slot(ActionSlot::Click).recordedKeys), "");
    EXPECT_EQ(utf8(view.held.click.argument), "");
    // Enter alone is a key like any other: a painter may want it.
    press(ActionSlot::Click, {down(vk::kReturn), up(vk::kReturn)});
    EXPECT_EQ(utf8(view.held.click.argument), "{ENTER}");
    model.recordingStarted(ActionSlot::Click);  // clicked again
    press(ActionSlot::Click, {down(vk::kBack), up(vk::kBack)});
    EXPECT_EQ(utf8(view.held.click.argument), "{BACKSPACE}");
}

// Choosers: icons and sounds are copied into the preset, programs named from the program folder.
class ChooserTest : public ItemEditorModelTest {
protected:
    void SetUp() override {
        ItemEditorModelTest::SetUp();
        ASSERT_TRUE(model.open(kCopyItem));
    }
    void choose(FileChoice choice, std::u16string path, ActionSlot slot = ActionSlot::Click) {
        view.chosen.push_back(std::move(path));
        model.chooseClicked(choice, slot);
    }
    // Chosen, then "确定", which copies it; the editor opens again on the entry.
    void chooseAndSave(FileChoice choice, std::u16string path) {
        choose(choice, std::move(path));
        model.okClicked(view.input());
        ASSERT_TRUE(model.open(kCopyItem));
    }
    std::string storedIcon() const { return view.icon ? utf8(view.icon->first) : ""; }
};

TEST_F(ChooserTest, AChosenFileIsCopiedOnlyWhenTheEntryIsSaved) {
    files.files[u"D:\\图\\星星.png"] = kPng;
    files.files[u"E:\\叮.wav"] = "RIFF....WAVE";
    const auto before = files.files;
    choose(FileChoice::Icon, u"D:\\图\\星星.png");
    choose(FileChoice::Sound, u"E:\\叮.wav");
    EXPECT_EQ(storedIcon(), "icons/星星.png");
    EXPECT_EQ(utf8(view.icon->second), utf8(u"D:\\图\\星星.png")) << "the preview shows the chosen file";
    model.cancelClicked();
    EXPECT_EQ(files.files, before) << "cancelled, nothing was copied";
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/copy.png");

    ASSERT_TRUE(model.open(kCopyItem));
    chooseAndSave(FileChoice::Icon, u"D:\\图\\星星.png");
    EXPECT_EQ(files.files[inPreset(u"icons\\星星.png")], kPng);
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/星星.png");
}

TEST_F(ChooserTest, ThePreviewSaysWhenThePicturesCornerColourIsDrawnClear) {
    EXPECT_EQ(utf8(view.shows.back().iconNote), utf8(kCornerDrawnClear)) << "the entry's own opaque picture";
    files.files[u"D:\\a.ico"] = std::string("\0\0\1\0icon", 8);
    choose(FileChoice::Icon, u"D:\\a.ico");
    EXPECT_EQ(utf8(view.iconNote), "");
    files.files[u"D:\\b.jpg"] = std::string("\xFF\xD8\xFF\xE0", 4);
    choose(FileChoice::Icon, u"D:\\b.jpg");
    EXPECT_EQ(utf8(view.iconNote), utf8(kCornerDrawnClear));
}

TEST_F(ChooserTest, AnIconIsCopiedUnderAFreeNameOrReusedWhenTheSameFileIsThere) {
    files.files[u"D:\\图\\星星.png"] = kPng;
    files.files[u"D:\\别处\\星星.png"] = kOtherPng;
    files.files[u"D:\\又一处\\星星.png"] = std::string(kOtherPng) + "!";

    chooseAndSave(FileChoice::Icon, u"D:\\图\\星星.png");
    EXPECT_EQ(view.choosers.back(), std::pair(FileChoice::Icon, std::u16string(kPresetFolder)));
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/星星.png");
    EXPECT_EQ(files.files[inPreset(u"icons\\星星.png")], kPng);

    chooseAndSave(FileChoice::Icon, u"D:\\别处\\星星.png");
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/星星 2.png");
    chooseAndSave(FileChoice::Icon, u"D:\\又一处\\星星.png");
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/星星 3.png");

    const int writes = files.writeCount;
    choose(FileChoice::Icon, u"D:\\别处\\星星.png");
    EXPECT_EQ(storedIcon(), "icons/星星 2.png");
    EXPECT_EQ(files.writeCount, writes) << "the same bytes are not copied again";
    EXPECT_EQ(files.files[inPreset(u"icons\\星星.png")], kPng) << "the first file is kept";
}

TEST_F(ChooserTest, TheIconsFolderIsMadeWhenMissing) {
    FakeFileSystem empty;
    empty.folders.insert(kPresetFolder);
    empty.files[u"D:\\a.ico"] = std::string("\0\0\1\0icon", 8);
    FakeItemEditorView window;
    ItemEditorModel editor{window, host, empty, dialogs};
    ASSERT_TRUE(editor.open(kCopyItem));
    window.chosen.push_back(u"D:\\a.ico");
    editor.chooseClicked(FileChoice::Icon, ActionSlot::Click);
    editor.okClicked(window.input());
    EXPECT_TRUE(empty.folders.count(inPreset(u"icons")));
    EXPECT_EQ(empty.files.count(inPreset(u"icons\\a.ico")), 1u);
    ASSERT_TRUE(window.icon);
    EXPECT_EQ(utf8(window.icon->first), "icons/a.ico");
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/a.ico");
}

TEST_F(ChooserTest, AnIconInsideThePresetIsNamedWhereItLies) {
    files.files[inPreset(u"pics\\a.png")] = kPng;
    const int writes = files.writeCount;
    choose(FileChoice::Icon, inPreset(u"pics\\a.png"));
    EXPECT_EQ(storedIcon(), "pics/a.png");
    EXPECT_EQ(files.writeCount, writes);
}

TEST_F(ChooserTest, IconsThatCannotBeUsedLeaveTheFieldAndSayWhy) {
    files.files[u"D:\\notes.txt"] = "not an image";
    files.files[u"D:\\locked.png"] = kPng;
    files.unreadable.insert(u"D:\\locked.png");
    files.files[u"D:\\fine.png"] = kPng;
    struct Case {
        std::u16string path;
        std::u16string problem;
        bool lockFolder;
    };
    const Case cases[] = {
        {u"D:\\notes.txt", kNotAnImage, false},
        {u"D:\\locked.png", kCannotCopyIcon, false},
        {u"D:\\fine.png", kCannotCopyIcon, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.path));
        files.lockedFolders.clear();
        if (c.lockFolder) files.lockedFolders.insert(inPreset(u"icons"));
        view.icon.reset();
        choose(FileChoice::Icon, c.path);
        // A folder that cannot be written is found when the copy is made, on "确定".
        if (view.icon) model.okClicked(view.input());
        EXPECT_TRUE(model.isOpen());
        EXPECT_EQ(utf8(view.problem), utf8(c.problem));
        EXPECT_EQ(utf8(host.entryFields(kCopyItem)->icon), "icons/copy.png");
    }
    EXPECT_FALSE(files.files.count(inPreset(u"icons\\fine.png")));
    EXPECT_FALSE(files.files.count(inPreset(u"icons\\notes.txt")));
}

TEST_F(ChooserTest, ASoundOfAnyKindIsCopiedIntoTheSoundsFolder) {
    files.files[u"E:\\声音\\叮.wav"] = "RIFF....WAVE";
    chooseAndSave(FileChoice::Sound, u"E:\\声音\\叮.wav");
    ASSERT_TRUE(view.sound);
    EXPECT_EQ(utf8(*view.sound), "sounds/叮.wav");
    EXPECT_EQ(utf8(host.entryFields(kCopyItem)->sound), "sounds/叮.wav");
    EXPECT_EQ(files.files[inPreset(u"sounds\\叮.wav")], "RIFF....WAVE");
}

TEST_F(ChooserTest, ProgramsAndFilesGoIntoTheSlotsArgumentBox) {
    struct Case {
        FileChoice choice;
        std::u16string path;
        std::u16string argument;
    };
    const Case cases[] = {
        {FileChoice::Program, u"C:\\Tolvane\\tools\\pid.exe", u"./tools\\pid.exe"},
        {FileChoice::Program, u"c:\\TOLVANE\\pidlens.exe", u"./pidlens.exe"},
        {FileChoice::Program, u"C:\\Tolvane\\my tools\\pid.exe", u"\"./my tools\\pid.exe\""},
        {FileChoice::Program, u"C:\\Tolvane2\\x.exe", u"C:\\Tolvane2\\x.exe"},
        {FileChoice::Program, u"D:\\Program Files\\x.exe", u"\"D:\\Program Files\\x.exe\""},
        // "web" does not expand "./", so a file keeps its full path.
        {FileChoice::File, u"C:\\Tolvane\\说明 书.txt", u"C:\\Tolvane\\说明 书.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.path));
        choose(c.choice, c.path, ActionSlot::RightClick);
        EXPECT_EQ(view.choosers.back(), std::pair(c.choice, std::u16string(u"C:\\Tolvane")));
        ASSERT_FALSE(view.slot(ActionSlot::RightClick).arguments.empty());
        EXPECT_EQ(utf8(view.slot(ActionSlot::RightClick).arguments.back()), utf8(c.argument));
    }
    EXPECT_TRUE(view.slot(ActionSlot::Click).arguments.empty());
}

TEST_F(ChooserTest, ACancelledChooserChangesNothing) {
    for (auto choice : {FileChoice::Icon, FileChoice::Sound, FileChoice::Program, FileChoice::File})
        model.chooseClicked(choice, ActionSlot::Click);
    EXPECT_EQ(view.choosers.size(), 4u);
    EXPECT_FALSE(view.icon);
    EXPECT_FALSE(view.sound);
    EXPECT_TRUE(view.slot(ActionSlot::Click).arguments.empty());
}

}  // namespace
}  // namespace tolvane::editing
