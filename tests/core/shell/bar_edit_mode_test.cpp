// Edit mode on the bar: clicks edit instead of acting, every change is saved into the shown
// document's file at once and can be undone byte for byte, and a file another program
// changed is never overwritten.
#include <gtest/gtest.h>

#include "bar_fixture.hpp"

namespace tolvane::shell {
namespace {

using editing::ActionChoice;
using editing::ActionSlot;
using platform::BarCommand;
using platform::EditCommand;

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
    EXPECT_EQ(menus.editMenus.back(), (platform::EditMenuState{true, false, true, false}));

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
    bar.itemEditor().cancelClicked();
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
    bar.itemEditor().cancelClicked();
    const std::string beforeFailure = file();
    files.readOnly.insert(notepadConfig);
    drag({menu::MenuPart::Item, 1, 2}, {menu::MenuPart::Item, 1, 0});
    EXPECT_EQ(view.notices.back(), u"无法保存预设文件");
    files.readOnly.clear();
    EXPECT_EQ(file(), beforeFailure);
    editMenu({1, 1}, EditCommand::NewGroup);  // any change now writes the document as shown
    bar.itemEditor().cancelClicked();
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

}  // namespace
}  // namespace tolvane::shell
