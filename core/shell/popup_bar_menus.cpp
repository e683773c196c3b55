#include "core/shell/popup_bar_menus.hpp"

#include <utility>

namespace tolvane::shell {
namespace {

using platform::MenuEntry;

template <typename Command>
MenuEntry entryOf(std::u16string caption, Command command, bool checked = false, bool enabled = true) {
    return {
        .caption = std::move(caption), .command = static_cast<int>(command), .checked = checked, .enabled = enabled};
}

MenuEntry submenuOf(std::u16string caption, std::vector<MenuEntry> entries, bool enabled = true) {
    return {.caption = std::move(caption), .enabled = enabled, .submenu = std::move(entries)};
}

// The excluded applications' entries in the tray menu carry numbers past the commands'.
constexpr int kFirstExcluded = 0x100;

}  // namespace

std::optional<BarCommand> PopupBarMenus::openContextMenu(const ContextMenuState& state) {
    const std::vector<MenuEntry> entries{
        entryOf(u"切换配置", BarCommand::SwitchPreset),
        entryOf(u"新建配置", BarCommand::NewPreset),
        entryOf(u"重载配置", BarCommand::ReloadPreset),
        submenuOf(u"编辑配置", {entryOf(u"设置", BarCommand::OpenSettings), entryOf(u"编辑", BarCommand::EditPreset),
                                submenuOf(u"更换字体", {entryOf(u"菜单字体", BarCommand::ChangeMenuFont),
                                                        entryOf(u"项目字体", BarCommand::ChangeItemFont)}),
                                MenuEntry::line(), entryOf(u"编辑模式", BarCommand::ToggleEditMode, state.editMode),
                                entryOf(u"撤销修改", BarCommand::UndoEdit, false, state.canUndo)}),
        MenuEntry::line(),
        entryOf(u"在此窗口固定", BarCommand::PinToWindow, state.pinned),
        submenuOf(u"配置", {entryOf(u"重载", BarCommand::ReloadSettings), entryOf(u"编辑", BarCommand::EditSettings)}),
        submenuOf(state.appName,
                  {entryOf(u"复制", BarCommand::CopyAppName), entryOf(u"排除", BarCommand::ExcludeApp, state.excluded)},
                  !state.appName.empty()),
        entryOf(u"退出", BarCommand::Exit),
    };
    const std::optional<int> chosen = popups_.openAtPointer(entries);
    if (!chosen) return std::nullopt;
    return static_cast<BarCommand>(*chosen);
}

std::optional<TrayMenuChoice> PopupBarMenus::openTrayMenu(const TrayMenuState& state) {
    std::vector<MenuEntry> excluded;
    for (std::size_t i = 0; i < state.excludedApps.size(); ++i)
        excluded.push_back(
            {.caption = state.excludedApps[i], .command = kFirstExcluded + static_cast<int>(i), .checked = true});
    // Always there, so the menu keeps its shape; empty, it says so.
    if (excluded.empty()) excluded.push_back({.caption = u"(无)", .enabled = false});
    const std::vector<MenuEntry> entries{
        entryOf(u"切换配置", BarCommand::SwitchPreset),
        entryOf(u"迷你模式", BarCommand::ToggleMiniMode, state.miniMode),
        entryOf(state.appName, BarCommand::CopyAppName, false, !state.appName.empty()),
        submenuOf(u"已排除", std::move(excluded)),
        MenuEntry::line(),
        entryOf(u"手滑了", BarCommand::Dismiss),
        entryOf(u"退出", BarCommand::Exit),
    };
    const std::optional<int> chosen = popups_.openAtPointer(entries);
    if (!chosen) return std::nullopt;
    if (*chosen >= kFirstExcluded) {
        const auto index = static_cast<std::size_t>(*chosen - kFirstExcluded);
        if (index >= state.excludedApps.size()) return std::nullopt;
        return TrayMenuChoice{BarCommand::IncludeApp, state.excludedApps[index]};
    }
    return TrayMenuChoice{static_cast<BarCommand>(*chosen), {}};
}

std::optional<EditCommand> PopupBarMenus::openEditMenu(const EditMenuState& state) {
    std::vector<MenuEntry> entries;
    if (state.isGroup) {
        entries = {entryOf(u"重命名…", EditCommand::Edit), entryOf(u"新建项目", EditCommand::NewItem),
                   entryOf(u"新建分组", EditCommand::NewGroup)};
    } else {
        entries = {entryOf(u"编辑项目…", EditCommand::Edit), entryOf(u"新建项目", EditCommand::NewItem)};
    }
    entries.push_back(MenuEntry::line());
    entries.push_back(entryOf(u"上移", EditCommand::MoveUp, false, state.canMoveUp));
    entries.push_back(entryOf(u"下移", EditCommand::MoveDown, false, state.canMoveDown));
    entries.push_back(MenuEntry::line());
    entries.push_back(entryOf(state.isGroup ? u"删除分组" : u"删除项目", EditCommand::Delete));
    entries.push_back(MenuEntry::line());
    entries.push_back(entryOf(u"撤销修改", EditCommand::Undo, false, state.canUndo));
    entries.push_back(entryOf(u"退出编辑模式", EditCommand::EndEditMode));
    const std::optional<int> chosen = popups_.openAtPointer(entries);
    if (!chosen) return std::nullopt;
    return static_cast<EditCommand>(*chosen);
}

}  // namespace tolvane::shell
