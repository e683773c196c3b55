#pragma once
// The commands of the bar's two popup menus, the context menu and the tray menu. An
// item that both menus have is one command, handled once.
namespace tolvane::platform {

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

}  // namespace tolvane::platform
