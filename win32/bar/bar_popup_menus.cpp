#include "win32/bar/bar_popup_menus.hpp"

#include <vector>

#include "win32/base/keyboard_return.hpp"
#include "win32/base/popup_menu.hpp"

namespace tolvane::win32 {
namespace {

using platform::BarCommand;

PopupMenuEntry item(std::u16string caption, BarCommand command, bool checked = false, bool enabled = true) {
    return {
        .caption = std::move(caption), .command = static_cast<int>(command), .checked = checked, .enabled = enabled};
}

PopupMenuEntry submenu(std::u16string caption, std::vector<PopupMenuEntry> entries, bool enabled = true) {
    return {.caption = std::move(caption), .enabled = enabled, .submenu = std::move(entries)};
}

// An executable's name shown as it is: "&" would otherwise mark an access key.
std::u16string literalCaption(std::u16string_view text) {
    std::u16string caption;
    for (char16_t c : text) {
        if (c == u'&') caption += u'&';
        caption += c;
    }
    return caption;
}

PopupMenuEntry editItem(std::u16string caption, platform::EditCommand command, bool enabled = true) {
    return {.caption = std::move(caption), .command = static_cast<int>(command), .enabled = enabled};
}

std::optional<int> openAtPointer(HWND owner, const std::vector<PopupMenuEntry>& entries) {
    PopupMenu menu(entries);
    if (!menu.valid()) return std::nullopt;
    POINT pointer{};
    ::GetCursorPos(&pointer);
    // The keyboard goes back to the program the user works in, as after a click on the bar.
    KeyboardReturn keyboard;
    keyboard.remember();
    const std::optional<int> chosen = menu.open(owner, pointer);
    keyboard.giveBack();
    return chosen;
}

std::optional<BarCommand> openCommandMenu(HWND owner, const std::vector<PopupMenuEntry>& entries) {
    const std::optional<int> chosen = openAtPointer(owner, entries);
    if (!chosen) return std::nullopt;
    return static_cast<BarCommand>(*chosen);
}

}  // namespace

std::optional<BarCommand> BarPopupMenus::openContextMenu(const platform::ContextMenuState& state) {
    const std::vector<PopupMenuEntry> entries{
        item(u"切换配置", BarCommand::SwitchPreset),
        item(u"新建配置", BarCommand::NewPreset),
        item(u"重载配置", BarCommand::ReloadPreset),
        submenu(u"编辑配置", {item(u"设置", BarCommand::OpenSettings), item(u"编辑", BarCommand::EditPreset),
                              submenu(u"更换字体", {item(u"菜单字体", BarCommand::ChangeMenuFont),
                                                    item(u"项目字体", BarCommand::ChangeItemFont)}),
                              PopupMenuEntry::line(), item(u"编辑模式", BarCommand::ToggleEditMode, state.editMode),
                              item(u"撤销修改", BarCommand::UndoEdit, false, state.canUndo)}),
        PopupMenuEntry::line(),
        item(u"在此窗口固定", BarCommand::PinToWindow, state.pinned),
        submenu(u"配置", {item(u"重载", BarCommand::ReloadSettings), item(u"编辑", BarCommand::EditSettings)}),
        submenu(literalCaption(state.appName),
                {item(u"复制", BarCommand::CopyAppName), item(u"排除", BarCommand::ExcludeApp, state.excluded)},
                !state.appName.empty()),
        item(u"退出", BarCommand::Exit),
    };
    return openCommandMenu(owner_, entries);
}

std::optional<platform::TrayMenuChoice> BarPopupMenus::openTrayMenu(const platform::TrayMenuState& state) {
    // The excluded applications' items carry ids past the commands', one per entry.
    constexpr int kFirstExcluded = 0x100;
    std::vector<PopupMenuEntry> excluded;
    for (std::size_t i = 0; i < state.excludedApps.size(); ++i)
        excluded.push_back({.caption = literalCaption(state.excludedApps[i]),
                            .command = kFirstExcluded + static_cast<int>(i),
                            .checked = true});
    // Always there, so the menu keeps its shape; empty, it says so.
    if (excluded.empty()) excluded.push_back({.caption = u"(无)", .enabled = false});
    const std::vector<PopupMenuEntry> entries{
        item(u"切换配置", BarCommand::SwitchPreset),
        item(u"迷你模式", BarCommand::ToggleMiniMode, state.miniMode),
        item(literalCaption(state.appName), BarCommand::CopyAppName, false, !state.appName.empty()),
        submenu(u"已排除", std::move(excluded)),
        PopupMenuEntry::line(),
        item(u"手滑了", BarCommand::Dismiss),
        item(u"退出", BarCommand::Exit),
    };
    const std::optional<int> chosen = openAtPointer(owner_, entries);
    if (!chosen) return std::nullopt;
    if (*chosen >= kFirstExcluded) {
        const auto index = static_cast<std::size_t>(*chosen - kFirstExcluded);
        if (index >= state.excludedApps.size()) return std::nullopt;
        return platform::TrayMenuChoice{BarCommand::IncludeApp, state.excludedApps[index]};
    }
    return platform::TrayMenuChoice{static_cast<BarCommand>(*chosen), {}};
}

std::optional<platform::EditCommand> BarPopupMenus::openEditMenu(const platform::EditMenuState& state) {
    using platform::EditCommand;
    std::vector<PopupMenuEntry> entries;
    if (state.isGroup) {
        entries = {editItem(u"重命名…", EditCommand::Edit), editItem(u"新建项目", EditCommand::NewItem),
                   editItem(u"新建分组", EditCommand::NewGroup)};
    } else {
        entries = {editItem(u"编辑项目…", EditCommand::Edit), editItem(u"新建项目", EditCommand::NewItem)};
    }
    entries.push_back(PopupMenuEntry::line());
    entries.push_back(editItem(u"上移", EditCommand::MoveUp, state.canMoveUp));
    entries.push_back(editItem(u"下移", EditCommand::MoveDown, state.canMoveDown));
    entries.push_back(PopupMenuEntry::line());
    entries.push_back(editItem(state.isGroup ? u"删除分组" : u"删除项目", EditCommand::Delete));
    entries.push_back(PopupMenuEntry::line());
    entries.push_back(editItem(u"撤销修改", EditCommand::Undo, state.canUndo));
    entries.push_back(editItem(u"退出编辑模式", EditCommand::EndEditMode));
    const std::optional<int> chosen = openAtPointer(owner_, entries);
    if (!chosen) return std::nullopt;
    return static_cast<EditCommand>(*chosen);
}

}  // namespace tolvane::win32
