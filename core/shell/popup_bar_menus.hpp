#pragma once
// The bar's menus as tables of entries, opened through the system's popup menus: the
// captions, marks and order of every entry are decided here, the platform only shows them.
#include "core/platform/popup_menus.hpp"
#include "core/shell/bar_menus.hpp"

namespace tolvane::shell {

class PopupBarMenus final : public BarMenus {
public:
    explicit PopupBarMenus(platform::PopupMenus& popups) : popups_(popups) {}

    std::optional<BarCommand> openContextMenu(const ContextMenuState& state) override;
    std::optional<TrayMenuChoice> openTrayMenu(const TrayMenuState& state) override;
    std::optional<EditCommand> openEditMenu(const EditMenuState& state) override;

private:
    platform::PopupMenus& popups_;
};

}  // namespace tolvane::shell
