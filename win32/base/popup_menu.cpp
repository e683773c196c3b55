#include "win32/base/popup_menu.hpp"

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

PopupMenu::PopupMenu(std::span<const PopupMenuEntry> entries) : menu_(::CreatePopupMenu()) {
    if (!menu_) return;
    for (const PopupMenuEntry& entry : entries) {
        if (!append(menu_.get(), entry)) {
            menu_.reset();
            commands_.clear();
            return;
        }
    }
}

bool PopupMenu::append(HMENU menu, const PopupMenuEntry& entry) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    if (entry.separator) {
        item.fMask = MIIM_FTYPE;
        item.fType = MFT_SEPARATOR;
        return ::InsertMenuItemW(menu, ::GetMenuItemCount(menu), TRUE, &item) != FALSE;
    }
    std::wstring caption = toWide(entry.caption);
    item.fMask = MIIM_STRING | MIIM_STATE;
    item.dwTypeData = caption.data();
    item.fState = (entry.checked ? MFS_CHECKED : MFS_UNCHECKED) | (entry.enabled ? MFS_ENABLED : MFS_DISABLED);
    MenuHandle submenu;
    if (!entry.submenu.empty()) {
        submenu.reset(::CreatePopupMenu());
        if (!submenu) return false;
        for (const PopupMenuEntry& inner : entry.submenu)
            if (!append(submenu.get(), inner)) return false;
        item.fMask |= MIIM_SUBMENU;
        item.hSubMenu = submenu.get();
    } else {
        // Our own ids, so any command the caller chooses, 0 included, comes back intact.
        commands_.push_back(entry.command);
        item.fMask |= MIIM_ID;
        item.wID = static_cast<UINT>(commands_.size());
    }
    if (!::InsertMenuItemW(menu, ::GetMenuItemCount(menu), TRUE, &item)) return false;
    (void)submenu.release();  // the menu owns it now
    return true;
}

std::optional<int> PopupMenu::open(HWND owner, POINT at) const {
    if (!menu_) return std::nullopt;
    // Without the foreground the menu would stay open after a click elsewhere, and
    // the message posted afterwards lets the system finish switching back.
    ::SetForegroundWindow(owner);
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    flags |= ::GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    const int chosen = static_cast<int>(::TrackPopupMenuEx(menu_.get(), flags, at.x, at.y, owner, nullptr));
    ::PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen <= 0 || static_cast<size_t>(chosen) > commands_.size()) return std::nullopt;
    return commands_[static_cast<size_t>(chosen) - 1];
}

}  // namespace tolvane::win32
