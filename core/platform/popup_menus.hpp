#pragma once
// Popup menus as the core opens them: a table of entries opened at the pointer, which
// waits until it closes and gives back the command of the entry chosen. What the
// entries mean is their owner's; here they are captions, marks and numbers.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvane::platform {

struct MenuEntry {
    std::u16string caption{};  // shown as it is: no character marks an access key
    int command = 0;           // the owner's number for the entry; any integer, 0 included
    bool checked = false;
    bool enabled = true;
    bool separator = false;            // a line; the other fields are ignored
    std::vector<MenuEntry> submenu{};  // entries of the submenu this one opens; command ignored

    [[nodiscard]] static MenuEntry line() {
        MenuEntry entry;
        entry.separator = true;
        return entry;
    }
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

class PopupMenus {
public:
    PopupMenus() = default;
    PopupMenus(const PopupMenus&) = delete;
    PopupMenus& operator=(const PopupMenus&) = delete;
    virtual ~PopupMenus() = default;

    // Opens the menu at the pointer; the command of the entry chosen, nothing when dismissed.
    [[nodiscard]] virtual std::optional<int> openAtPointer(std::span<const MenuEntry> entries) = 0;
};

}  // namespace tolvane::platform
