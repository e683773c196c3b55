#pragma once
// The bar's popup menus, as the owner opens them: the context menu of the bar, the
// menu of the tray icon, and in edit mode the menu of a header or an item. Each opens at
// the pointer, waits until it closes, and gives back the command chosen, if any.
#include <optional>
#include <string>
#include <vector>

namespace tolvane::shell {

// The commands of the context menu and the tray menu. An item that both menus have is
// one command, handled once.
enum class BarCommand {
    SwitchPreset,    // "切换配置": the preset list
    NewPreset,       // "新建配置"
    ReloadPreset,    // "重载配置": the shown preset's main document read again
    OpenSettings,    // "设置": the settings window
    EditPreset,      // "编辑" under "编辑配置": the main document in its associated program
    ChangeMenuFont,  // "菜单字体"
    ChangeItemFont,  // "项目字体"
    ToggleEditMode,  // "编辑模式": clicks on the bar edit its entries instead of running them
    UndoEdit,        // "撤销修改": the shown document as it was before the last edit
    PinToWindow,     // "在此窗口固定": pins the bar to the followed window, or unpins it
    ReloadSettings,  // "重载" under "配置": config.ini's lists read again
    EditSettings,    // "编辑" under "配置": config.ini in its associated program
    CopyAppName,     // "复制", and the tray's application item
    ExcludeApp,      // "排除": the followed application on or off the blacklist
    IncludeApp,      // an application under the tray's "已排除": off the blacklist
    ToggleMiniMode,  // "迷你模式"
    Dismiss,         // "手滑了": only closes the menu
    Exit,            // "退出"
};

// What the context menu shows. The application item carries the followed
// application's executable name and is disabled when there is none.
struct ContextMenuState {
    std::u16string appName;
    bool pinned = false;    // "在此窗口固定" checked
    bool excluded = false;  // "排除" checked
    bool editMode = false;  // "编辑模式" checked
    bool canUndo = false;   // "撤销修改" enabled
    friend bool operator==(const ContextMenuState&, const ContextMenuState&) = default;
};

struct TrayMenuState {
    std::u16string appName;  // the application item's caption
    bool miniMode = false;   // "迷你模式" checked
    // The applications the bar hides for, each checked under "已排除", where choosing one
    // shows the bar for it again: the only way back to an application the bar no longer shows beside.
    std::vector<std::u16string> excludedApps;
    friend bool operator==(const TrayMenuState&, const TrayMenuState&) = default;
};

// What was chosen in the tray menu.
struct TrayMenuChoice {
    BarCommand command = BarCommand::Dismiss;
    std::u16string app;  // for IncludeApp: the application chosen under "已排除"
    friend bool operator==(const TrayMenuChoice&, const TrayMenuChoice&) = default;
};

// The menu of a group header or an item in edit mode.
struct EditMenuState {
    bool isGroup = false;
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool canUndo = false;  // "撤销修改" enabled
    friend bool operator==(const EditMenuState&, const EditMenuState&) = default;
};

enum class EditCommand {
    Edit,         // "重命名…" on a header, "编辑项目…" on an item: the item editor
    NewItem,      // "新建项目": after the item, or at the end of the group
    NewGroup,     // "新建分组": after the group (headers only)
    MoveUp,       // "上移"
    MoveDown,     // "下移"
    Delete,       // "删除分组" / "删除项目", after a question
    Undo,         // "撤销修改", as in the context menu
    EndEditMode,  // "退出编辑模式"
};

class BarMenus {
public:
    BarMenus() = default;
    BarMenus(const BarMenus&) = delete;
    BarMenus& operator=(const BarMenus&) = delete;
    virtual ~BarMenus() = default;

    [[nodiscard]] virtual std::optional<BarCommand> openContextMenu(const ContextMenuState& state) = 0;
    [[nodiscard]] virtual std::optional<TrayMenuChoice> openTrayMenu(const TrayMenuState& state) = 0;
    [[nodiscard]] virtual std::optional<EditCommand> openEditMenu(const EditMenuState& state) = 0;
};

}  // namespace tolvane::shell
