#include "core/shell/popup_bar_menus.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace tolvane::shell {
namespace {

using platform::MenuEntry;

// Records the entries of each menu opened and answers with the number the test chose.
class FakePopupMenus final : public platform::PopupMenus {
public:
    std::vector<MenuEntry> shown;
    std::optional<int> answer;
    std::optional<int> openAtPointer(std::span<const MenuEntry> entries) override {
        shown.assign(entries.begin(), entries.end());
        return std::exchange(answer, std::nullopt);
    }
};

// The entry reached by a path of captions through the submenus; nullptr when there is none.
const MenuEntry* entryAt(const std::vector<MenuEntry>& entries, std::initializer_list<std::u16string_view> path) {
    const std::vector<MenuEntry>* level = &entries;
    const MenuEntry* found = nullptr;
    for (std::u16string_view caption : path) {
        found = nullptr;
        for (const MenuEntry& entry : *level)
            if (!entry.separator && entry.caption == caption) found = &entry;
        if (!found) return nullptr;
        level = &found->submenu;
    }
    return found;
}

TEST(PopupBarMenus, TheContextMenuMarksWhatItsStateSays) {
    struct Case {
        const char* what;
        ContextMenuState state;
        std::initializer_list<std::u16string_view> path;
        bool checked;
        bool enabled;
    };
    const Case cases[] = {
        {"pinned", {.appName = u"notepad.exe", .pinned = true}, {u"在此窗口固定"}, true, true},
        {"not pinned", {.appName = u"notepad.exe"}, {u"在此窗口固定"}, false, true},
        {"excluded", {.appName = u"a&b.exe", .excluded = true}, {u"a&b.exe", u"排除"}, true, true},
        {"no application", {}, {u""}, false, false},
        {"edit mode", {.editMode = true}, {u"编辑配置", u"编辑模式"}, true, true},
        {"nothing to undo", {}, {u"编辑配置", u"撤销修改"}, false, false},
        {"something to undo", {.canUndo = true}, {u"编辑配置", u"撤销修改"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePopupMenus popups;
        PopupBarMenus menus(popups);
        EXPECT_EQ(menus.openContextMenu(c.state), std::nullopt);
        const MenuEntry* entry = entryAt(popups.shown, c.path);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->checked, c.checked);
        EXPECT_EQ(entry->enabled, c.enabled);
    }
}

TEST(PopupBarMenus, EachContextEntryGivesBackItsOwnCommand) {
    struct Case {
        std::initializer_list<std::u16string_view> path;
        BarCommand command;
    };
    const Case cases[] = {
        {{u"切换配置"}, BarCommand::SwitchPreset},
        {{u"编辑配置", u"更换字体", u"项目字体"}, BarCommand::ChangeItemFont},
        {{u"配置", u"编辑"}, BarCommand::EditSettings},
        {{u"notepad.exe", u"复制"}, BarCommand::CopyAppName},
        {{u"退出"}, BarCommand::Exit},
    };
    for (const Case& c : cases) {
        FakePopupMenus popups;
        PopupBarMenus menus(popups);
        (void)menus.openContextMenu({.appName = u"notepad.exe"});
        const MenuEntry* entry = entryAt(popups.shown, c.path);
        ASSERT_NE(entry, nullptr);
        popups.answer = entry->command;
        EXPECT_EQ(menus.openContextMenu({.appName = u"notepad.exe"}), c.command);
    }
}

TEST(PopupBarMenus, AnExcludedApplicationChosenInTheTrayMenuIsIncludedAgain) {
    FakePopupMenus popups;
    PopupBarMenus menus(popups);
    const TrayMenuState state{.excludedApps = {u"a.exe", u"b.exe"}};
    (void)menus.openTrayMenu(state);
    const MenuEntry* second = entryAt(popups.shown, {u"已排除", u"b.exe"});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->checked);
    popups.answer = second->command;
    EXPECT_EQ(menus.openTrayMenu(state), (TrayMenuChoice{BarCommand::IncludeApp, u"b.exe"}));

    // With none excluded the submenu keeps its place and says so.
    (void)menus.openTrayMenu({});
    const MenuEntry* none = entryAt(popups.shown, {u"已排除", u"(无)"});
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->enabled);
}

TEST(PopupBarMenus, TheEditMenuOfAHeaderAndOfAnItem) {
    FakePopupMenus popups;
    PopupBarMenus menus(popups);
    (void)menus.openEditMenu({.isGroup = true, .canMoveUp = false, .canMoveDown = true});
    EXPECT_NE(entryAt(popups.shown, {u"重命名…"}), nullptr);
    EXPECT_NE(entryAt(popups.shown, {u"删除分组"}), nullptr);
    ASSERT_NE(entryAt(popups.shown, {u"新建分组"}), nullptr);
    EXPECT_FALSE(entryAt(popups.shown, {u"上移"})->enabled);
    EXPECT_TRUE(entryAt(popups.shown, {u"下移"})->enabled);
    popups.answer = entryAt(popups.shown, {u"新建分组"})->command;
    EXPECT_EQ(menus.openEditMenu({.isGroup = true}), EditCommand::NewGroup);

    (void)menus.openEditMenu({.isGroup = false, .canUndo = true});
    EXPECT_EQ(entryAt(popups.shown, {u"新建分组"}), nullptr);
    EXPECT_NE(entryAt(popups.shown, {u"删除项目"}), nullptr);
    EXPECT_TRUE(entryAt(popups.shown, {u"撤销修改"})->enabled);
    popups.answer = entryAt(popups.shown, {u"退出编辑模式"})->command;
    EXPECT_EQ(menus.openEditMenu({}), EditCommand::EndEditMode);
}

}  // namespace
}  // namespace tolvane::shell
