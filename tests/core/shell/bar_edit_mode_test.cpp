// Edit mode on the bar: clicks edit instead of acting, every change is saved into the shown
// document's file at once and can be undone byte for byte, and a file another program
// changed is never overwritten.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <tuple>

#include "bar_fixture.hpp"

namespace tolvane::shell {
namespace {

using editing::ActionChoice;
using editing::ActionSlot;

class BarEditModeTest : public BarTest {
protected:
    const std::u16string notepadConfig = dir + u"\\preset\\notepad\\config.json";

    // Notepad's preset as a person wrote it: its own layout, a name outside code page 936
    // and a key the bar does not know.
    const std::string written = text::utf16ToUtf8(
        u"{\n  \"followWindow\": true, \"offsetX\": \"x+mw\", \"offsetY\": \"y\",\n"
        u"  \"window\": {\"w\": 43, \"h\": 252}, \"delay\": 0, \"menuTextShow\": true, \"zzz\": [1, 2],\n"
        u"  \"items\": {\"文件\": {\"click\": \"run||calc.exe\", \"items\": {\"保存\": {\"click\": \"key||^s\"}}},\n"
        u"            \"Grüße 🎨\": {\"mine\": true}}\n}\n");

    void SetUp() override {
        files.edit(notepadConfig, written);
        start();
        ticks(1);
        ASSERT_EQ(state.shown.activePreset, u"notepad");
        bar.runCommand(BarCommand::ToggleEditMode);
    }
    std::string file() const { return files.files.at(notepadConfig); }
    std::u16string fileText() const { return text::utf8ToUtf16(file()); }
    void editMenu(menu::GroupRef group, EditCommand command) {
        menus.editAnswer = command;
        bar.groupRightClicked(group);
    }

public:
    void chooseInEditMenu(menu::GroupRef group, EditCommand command) { editMenu(group, command); }

protected:
    // "确定" on what the editor holds.
    void confirmEditor() { bar.itemEditor().okClicked(itemEditorView.input()); }
};

TEST_F(BarEditModeTest, ClicksOpenTheEditorInsteadOfRunningTheActionAndTheBarStaysWithThePreset) {
    EXPECT_TRUE(view.editFrame);
    bar.groupClicked({0, 0});
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(itemEditorView.shows.size(), 1u);
    EXPECT_TRUE(itemEditorView.shows[0].isGroup);
    EXPECT_EQ(itemEditorView.shows[0].caption, u"文件");
    EXPECT_EQ(itemEditorView.shows[0].click, (editing::ActionDraft{ActionChoice::Program, u"calc.exe"}));

    desktop.foreground = WindowId::None;  // the user goes elsewhere: the bar stays as it is
    ticks(5);
    EXPECT_EQ(state.shown.activePreset, u"notepad");

    bar.runCommand(BarCommand::ToggleEditMode);
    EXPECT_FALSE(view.editFrame);
    EXPECT_FALSE(bar.itemEditor().isOpen());  // an editor still open closes without applying
    EXPECT_EQ(file(), written);
    bar.groupClicked({0, 0});
    EXPECT_EQ(launcher.started.size(), 1u);
}

TEST_F(BarEditModeTest, NewEntriesAreSavedAtOnceKeepWhatTheEditorDoesNotKnowAndUndoByteForByte) {
    editMenu({0, 0}, EditCommand::NewItem);
    ASSERT_EQ(itemEditorView.shows.size(), 1u);
    EXPECT_EQ(itemEditorView.shows[0].caption, u"新项目");  // the editor opens on the new item
    bar.itemEditor().okClicked({u"全选", u"", u"", u"", {ActionChoice::Keys, u"^a"}, {}});
    EXPECT_FALSE(bar.itemEditor().isOpen());
    const std::string afterItem = file();
    EXPECT_NE(fileText().find(u"\"全选\""), std::u16string::npos);
    EXPECT_NE(fileText().find(u"key||^a"), std::u16string::npos);

    editMenu({1, 1}, EditCommand::NewGroup);
    EXPECT_NE(fileText().find(u"新分组"), std::u16string::npos);
    EXPECT_EQ(menu.groupCount(), 3);  // shown at once
    EXPECT_EQ(menu.groupText(2), u"新分组");
    for (const std::u16string kept : {u"Grüße 🎨", u"\"zzz\"", u"\"mine\"", u"保存"})
        EXPECT_NE(fileText().find(kept), std::u16string::npos) << text::utf16ToUtf8(kept);

    EXPECT_TRUE(menus.contextMenus.empty());
    bar.rightPressed({});
    ASSERT_EQ(menus.contextMenus.size(), 1u);
    EXPECT_TRUE(menus.contextMenus[0].editMode);
    EXPECT_TRUE(menus.contextMenus[0].canUndo);

    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(file(), afterItem);
    bar.runCommand(BarCommand::UndoEdit);  // the change made in the editor
    bar.runCommand(BarCommand::UndoEdit);  // the new item
    EXPECT_EQ(file(), written);
    EXPECT_EQ(menu.groupCount(), 2);
    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(view.notices.back(), u"没有可撤销的修改");
}

TEST_F(BarEditModeTest, MovesAndDeletesAskedFromTheEditMenu) {
    editMenu({0, 0}, EditCommand::MoveDown);
    EXPECT_EQ(menu.groupText(0), u"Grüße 🎨");
    EXPECT_EQ(menus.editMenus.back(), (EditMenuState{true, false, true, false}));

    dialogs.yesAnswer = false;
    editMenu({1, 1}, EditCommand::Delete);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], u"删除分组“文件”和其中的所有项目吗？");
    EXPECT_EQ(menu.groupCount(), 2);
    dialogs.yesAnswer = true;
    editMenu({1, 1}, EditCommand::Delete);
    EXPECT_EQ(menu.groupCount(), 1);
    EXPECT_EQ(fileText().find(u"保存"), std::u16string::npos);

    editMenu({0, 0}, EditCommand::EndEditMode);
    EXPECT_FALSE(bar.editMode().on());
}

TEST_F(BarEditModeTest, TheEditedEntrysGroupIsShownOpen) {
    ASSERT_EQ(menu.currentGroup(), menu::RollupMenu::kNoGroup);
    editMenu({1, 1}, EditCommand::NewItem);  // into a closed group
    EXPECT_EQ(menu.currentGroup(), 1);
    bar.itemEditor().cancelClicked();

    // Renamed, the open group stays open under its new name.
    bar.groupClicked({1, 1});
    bar.itemEditor().okClicked({u"画笔", u"", u"", u"", {}, {}});
    EXPECT_EQ(menu.groupText(1), u"画笔");
    EXPECT_EQ(menu.currentGroup(), 1);
}

TEST_F(BarEditModeTest, TheEditorClosesWhenTheDocumentIsReadAnew) {
    editMenu({0, 0}, EditCommand::NewItem);
    ASSERT_TRUE(bar.itemEditor().isOpen());
    bar.runCommand(BarCommand::UndoEdit);  // the new item is gone: its place is nobody's
    EXPECT_FALSE(bar.itemEditor().isOpen());
    EXPECT_EQ(file(), written);

    bar.groupClicked({0, 0});
    ASSERT_TRUE(bar.itemEditor().isOpen());
    bar.runCommand(BarCommand::ReloadPreset);
    EXPECT_FALSE(bar.itemEditor().isOpen());
}

TEST_F(BarEditModeTest, APressLetGoOnAnotherHeaderOrRowMovesItThereAsOneChange) {
    menu.setSize({43, 252});  // as the bar's window gives it
    auto centre = [&](const menu::MenuHit& part) {
        const menu::Rect rect = menu.layout().partRect(part);
        return menu::Point{rect.left + rect.width / 2, rect.top + rect.height / 2};
    };
    auto drag = [&](const menu::MenuHit& from, const menu::MenuHit& to) {
        bar.leftPressed(centre(from));
        bar.leftReleased(centre(to));
    };
    drag({menu::MenuPart::Header, 1}, {menu::MenuPart::Header, 0});
    EXPECT_EQ(menu.groupText(0), u"Grüße 🎨");
    EXPECT_EQ(menu.groupText(1), u"文件");

    editMenu({1, 1}, EditCommand::NewItem);  // 文件: 保存, 新项目
    confirmEditor();
    ASSERT_EQ(menu.currentGroup(), 1);
    const std::string beforeRows = file();
    drag({menu::MenuPart::Item, 1, 1}, {menu::MenuPart::Item, 1, 0});
    EXPECT_LT(fileText().find(u"新项目"), fileText().find(u"保存"));
    EXPECT_TRUE(itemEditorView.shows.size() == 1u);  // a drag opens no editor
    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(file(), beforeRows);  // the whole move, undone at once

    drag({menu::MenuPart::Item, 1, 0}, {menu::MenuPart::Header, 0});  // a row is no header
    EXPECT_EQ(file(), beforeRows);

    // A move over two places that cannot be written is taken back whole, not one place.
    editMenu({1, 1}, EditCommand::NewItem);  // 文件: 保存, 新项目, 新项目 2
    confirmEditor();
    const std::string beforeFailure = file();
    files.readOnly.insert(notepadConfig);
    drag({menu::MenuPart::Item, 1, 2}, {menu::MenuPart::Item, 1, 0});
    EXPECT_EQ(view.notices.back(), u"无法保存预设文件");
    files.readOnly.clear();
    EXPECT_EQ(file(), beforeFailure);
    editMenu({1, 1}, EditCommand::NewGroup);  // any change now writes the document as shown
    confirmEditor();
    const std::u16string text = fileText();
    EXPECT_LT(text.find(u"保存"), text.find(u"新项目\""));
    EXPECT_LT(text.find(u"新项目\""), text.find(u"新项目 2"));
}

TEST_F(BarEditModeTest, AFileAnotherProgramChangedIsNeverOverwrittenAndCanBeReloaded) {
    const std::string theirs = text::utf16ToUtf8(u"{\"menuTextShow\": true, \"items\": {\"他们的\": {}}}");
    files.edit(notepadConfig, theirs);
    dialogs.yesAnswer = false;
    editMenu({0, 0}, EditCommand::NewItem);
    EXPECT_EQ(file(), theirs);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(menu.groupText(0), u"文件");  // still what was read, as the user said no

    dialogs.yesAnswer = true;
    editMenu({0, 0}, EditCommand::NewItem);
    EXPECT_EQ(file(), theirs);
    EXPECT_EQ(menu.groupText(0), u"他们的");
}

// Undo takes back the newest edit alone, in the document as it is now: what was saved since
// (the bar's size, a font), or is still waiting to be saved, stays.
TEST_F(BarEditModeTest, UndoTakesBackTheEditAloneAndKeepsWhatWasSavedSince) {
    struct Case {
        const char* label;
        std::function<void()> later;  // a change that is no edit, after the edit
        const char* kept;             // what it wrote into the file
    };
    auto widen = [this] {
        bar.userMoveSize(true);
        window.rect.width = 80;
        bar.userMoveSize(false);
    };
    const Case cases[] = {
        {"the border dragged wider, saved",
         [&] {
             widen();
             timers.advance(presets::ShownPresetController::kSaveDelay);
         },
         "\"w\":80"},
        {"the border dragged wider, its save still waiting", widen, "\"w\":80"},
        {"a font chosen",
         [&] {
             dialogs.fontAnswer = platform::FontChoice{{u"Arial", 10}, 0};
             bar.runCommand(BarCommand::ChangeItemFont);
         },
         "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        files.edit(notepadConfig, written);
        bar.runCommand(BarCommand::ReloadPreset);
        ASSERT_TRUE(bar.editMode().on());
        editMenu({0, 0}, EditCommand::MoveDown);
        ASSERT_EQ(menu.groupText(0), u"Grüße 🎨");
        bar.runCommand(BarCommand::ToggleEditMode);  // edit mode off, as the user resizes
        c.later();

        bar.runCommand(BarCommand::UndoEdit);
        EXPECT_NE(file().find(c.kept), std::string::npos) << file();
        EXPECT_EQ(menu.groupText(0), u"文件");
        EXPECT_LT(fileText().find(u"文件"), fileText().find(u"Grüße"));
        bar.runCommand(BarCommand::UndoEdit);
        EXPECT_EQ(view.notices.back(), u"没有可撤销的修改");
        EXPECT_NE(file().find(c.kept), std::string::npos);
        bar.runCommand(BarCommand::ToggleEditMode);  // back on for the next case
    }
}

// Edits that follow one another are each taken back alone, newest first, around a save of the
// bar's size between them.
TEST_F(BarEditModeTest, UndoGoesBackEditByEditAroundALaterSizeChange) {
    editMenu({0, 0}, EditCommand::MoveDown);  // Grüße, 文件
    editMenu({1, 1}, EditCommand::NewItem);   // 文件 gets 新项目
    confirmEditor();
    bar.userMoveSize(true);
    window.rect.width = 90;
    bar.userMoveSize(false);
    timers.advance(presets::ShownPresetController::kSaveDelay);

    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(fileText().find(u"新项目"), std::u16string::npos);
    EXPECT_EQ(menu.groupText(0), u"Grüße 🎨");
    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(menu.groupText(0), u"文件");
    EXPECT_NE(file().find("\"w\":90"), std::string::npos);
}

// An undo step is taken only while the entries are as the edit left them: another program's
// change of the entries, read again, is never overwritten by an older form.
TEST_F(BarEditModeTest, UndoRefusesWhenTheEntriesWereChangedElsewhereSince) {
    editMenu({0, 0}, EditCommand::MoveDown);
    const std::string theirs = text::utf16ToUtf8(u"{\"menuTextShow\": true, \"items\": {\"他们的\": {}}}");
    files.edit(notepadConfig, theirs);
    bar.runCommand(BarCommand::ReloadPreset);
    bar.rightPressed({});
    EXPECT_FALSE(menus.contextMenus.back().canUndo);
    bar.runCommand(BarCommand::UndoEdit);
    EXPECT_EQ(view.notices.back(), u"没有可撤销的修改");
    EXPECT_EQ(file(), theirs);
}

// Leaving the editor with a change not saved asks "保存 / 不保存 / 取消", whichever way it is left.
class BarEditorLeavingTest : public BarEditModeTest,
                             public testing::WithParamInterface<std::tuple<int, platform::SaveAnswer>> {};

struct WayOut {
    const char* label;
    void (*leave)(BarEditModeTest& test, Bar& bar);
    bool (*happened)(Bar& bar);  // whether the way out went on after the answer
};

bool editModeOff(Bar& bar) { return !bar.editMode().on(); }

const WayOut kWaysOut[] = {
    {"another entry clicked on the bar",
     [](BarEditModeTest&, Bar& bar) {
         bar.groupClicked({1, 1});
     },
     [](Bar& bar) {
         return bar.itemEditor().isOpen() && bar.itemEditor().place() == editing::EntryPlace{1, std::nullopt};
     }},
    {"退出编辑模式 from the edit menu",
     [](BarEditModeTest& test, Bar&) {
         test.chooseInEditMenu({0, 0}, EditCommand::EndEditMode);
     },
     &editModeOff},
    {"编辑模式 unticked in the context menu",
     [](BarEditModeTest&, Bar& bar) { bar.runCommand(BarCommand::ToggleEditMode); }, &editModeOff},
    {"an entry moved by the edit menu",
     [](BarEditModeTest& test, Bar&) {
         test.chooseInEditMenu({1, 1}, EditCommand::MoveUp);
     },
     [](Bar& bar) { return !bar.itemEditor().isOpen(); }},
};

TEST_P(BarEditorLeavingTest, AChangeNotSavedIsSavedDroppedOrKeptAsAnswered) {
    const WayOut& way = kWaysOut[std::get<0>(GetParam())];
    const platform::SaveAnswer answer = std::get<1>(GetParam());
    SCOPED_TRACE(way.label);
    bar.groupClicked({0, 0});
    ASSERT_TRUE(bar.itemEditor().isOpen());
    itemEditorView.held.caption = u"文件夹";
    dialogs.saveAnswers = {answer};
    way.leave(*this, bar);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], u"“文件夹”的修改尚未保存。要保存吗？");
    const bool saved = fileText().find(u"\"文件夹\"") != std::u16string::npos;
    switch (answer) {
        case platform::SaveAnswer::Save:
            EXPECT_TRUE(saved);
            EXPECT_TRUE(way.happened(bar));
            break;
        case platform::SaveAnswer::DontSave:
            EXPECT_FALSE(saved);
            EXPECT_TRUE(way.happened(bar));
            break;
        case platform::SaveAnswer::Cancel:
            EXPECT_EQ(file(), written);
            EXPECT_FALSE(way.happened(bar));
            ASSERT_TRUE(bar.itemEditor().isOpen());
            EXPECT_EQ(bar.itemEditor().place(), (editing::EntryPlace{0, std::nullopt}));
            EXPECT_EQ(itemEditorView.held.caption, u"文件夹");  // what was typed is still there
            EXPECT_TRUE(bar.editMode().on());
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(WaysOutAndAnswers, BarEditorLeavingTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kWaysOut))),
                                          testing::Values(platform::SaveAnswer::Save, platform::SaveAnswer::DontSave,
                                                          platform::SaveAnswer::Cancel)));

TEST_F(BarEditModeTest, AnEditorWithNothingChangedClosesWithoutAQuestion) {
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.label);
        if (!bar.editMode().on()) bar.runCommand(BarCommand::ToggleEditMode);
        bar.groupClicked({0, 0});
        ASSERT_TRUE(bar.itemEditor().isOpen());
        way.leave(*this, bar);
        EXPECT_TRUE(way.happened(bar));
    }
    EXPECT_TRUE(dialogs.questions.empty());
    bar.groupClicked({0, 0});  // the same entry again keeps what was typed
    itemEditorView.held.tip = u"新提示";
    bar.groupClicked({0, 0});
    EXPECT_EQ(itemEditorView.held.tip, u"新提示");
    EXPECT_TRUE(dialogs.questions.empty());
}

// A new entry is made for the editor; cancelled, in any way, it leaves the file as it was,
// byte for byte, and the next one gets the same name again.
TEST_F(BarEditModeTest, ACancelledNewEntryLeavesTheFileAsItWas) {
    struct Case {
        const char* label;
        std::function<void()> cancel;
    };
    const Case ways[] = {
        {"取消", [&] { bar.itemEditor().cancelClicked(); }},
        {"Escape or the close button", [&] { itemEditorView.close(); }},
        {"不保存 on clicking another entry",
         [&] {
             dialogs.saveAnswers = {platform::SaveAnswer::DontSave};
             bar.groupClicked({0, 0});
             bar.itemEditor().cancelClicked();
         }},
        {"撤销修改 while it is open", [&] { bar.runCommand(BarCommand::UndoEdit); }},
    };
    for (const Case& way : ways) {
        for (const EditCommand command : {EditCommand::NewItem, EditCommand::NewGroup}) {
            SCOPED_TRACE(way.label + std::string(command == EditCommand::NewItem ? ", item" : ", group"));
            editMenu({1, 1}, command);
            ASSERT_TRUE(bar.itemEditor().isOpen());
            itemEditorView.held.tip = u"写了一半";
            way.cancel();
            EXPECT_FALSE(bar.itemEditor().isOpen());
            EXPECT_EQ(file(), written);
            EXPECT_EQ(menu.groupCount(), 2);
        }
    }
    editMenu({1, 1}, EditCommand::NewItem);
    EXPECT_EQ(itemEditorView.shows.back().caption, u"新项目");
    confirmEditor();
    EXPECT_NE(fileText().find(u"\"新项目\""), std::u16string::npos);  // saved, it stays
}

TEST_F(BarEditModeTest, ACancelledNewEntryGoesButASizeSavedMeanwhileStays) {
    editMenu({1, 1}, EditCommand::NewGroup);
    bar.userMoveSize(true);
    window.rect.width = 70;
    bar.userMoveSize(false);
    timers.advance(presets::ShownPresetController::kSaveDelay);
    bar.itemEditor().cancelClicked();
    EXPECT_EQ(fileText().find(u"新分组"), std::u16string::npos);
    EXPECT_NE(file().find("\"w\":70"), std::string::npos);
    EXPECT_EQ(menu.groupCount(), 2);
}

}  // namespace
}  // namespace tolvane::shell
