#pragma once
// The bar's context menu and the tray icon's menu, built from tables each time they open
// (captions and marks change with the followed application) and opened at the pointer.
#include <windows.h>

#include "core/platform/bar_menus.hpp"

namespace tolvane::win32 {

class BarPopupMenus final : public platform::BarMenus {
public:
    // The menus belong to the bar window, which takes the foreground while one is open
    // (so a click elsewhere closes it) and gives it back to the window in front before.
    explicit BarPopupMenus(HWND owner) noexcept : owner_(owner) {}

    std::optional<platform::BarCommand> openContextMenu(const platform::ContextMenuState& state) override;
    std::optional<platform::TrayMenuChoice> openTrayMenu(const platform::TrayMenuState& state) override;
    std::optional<platform::EditCommand> openEditMenu(const platform::EditMenuState& state) override;

private:
    HWND owner_;
};

}  // namespace tolvane::win32
