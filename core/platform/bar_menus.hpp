#pragma once
// The bar's two popup menus, as the owner opens them: the context menu of the bar and
// the menu of the tray icon. Each opens at the pointer, waits until it closes, and
// gives back the command chosen, if any.
#include <optional>
#include <string>

#include "core/platform/bar_command.hpp"

namespace tolvane::platform {

// What the context menu shows. The application item carries the followed
// application's executable name and is disabled when there is none.
struct ContextMenuState {
    std::u16string appName;
    bool pinned = false;    // "在此窗口固定" checked
    bool excluded = false;  // "排除" checked
    friend bool operator==(const ContextMenuState&, const ContextMenuState&) = default;
};

struct TrayMenuState {
    std::u16string appName;  // the application item's caption
    bool miniMode = false;   // "迷你模式" checked
    friend bool operator==(const TrayMenuState&, const TrayMenuState&) = default;
};

class BarMenus {
public:
    BarMenus() = default;
    BarMenus(const BarMenus&) = delete;
    BarMenus& operator=(const BarMenus&) = delete;
    virtual ~BarMenus() = default;

    [[nodiscard]] virtual std::optional<BarCommand> openContextMenu(const ContextMenuState& state) = 0;
    [[nodiscard]] virtual std::optional<BarCommand> openTrayMenu(const TrayMenuState& state) = 0;
};

}  // namespace tolvane::platform
