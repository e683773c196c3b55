#pragma once
// The bar's popup menus, opened at the pointer from the tables the core builds.
#include <windows.h>

#include "core/platform/popup_menus.hpp"

namespace tolvane::win32 {

class BarPopupMenus final : public platform::PopupMenus {
public:
    // The menus belong to the bar window, which takes the foreground while one is open
    // (so a click elsewhere closes it) and gives it back to the window in front before.
    explicit BarPopupMenus(HWND owner) noexcept : owner_(owner) {}

    std::optional<int> openAtPointer(std::span<const platform::MenuEntry> entries) override;

private:
    HWND owner_;
};

}  // namespace tolvane::win32
