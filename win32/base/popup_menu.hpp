#pragma once
// A context menu built from a table of entries and opened at a point: the caller's
// command ids come back as they were given, or nothing when the menu is dismissed.
#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win32/base/unique_handle.hpp"

namespace tolvane::win32 {

struct PopupMenuEntry {
    std::u16string caption{};  // "&" marks the access key
    int command = 0;           // the caller's enum value; any integer, 0 included
    bool checked = false;
    bool enabled = true;
    bool separator = false;                 // a line; the other fields are ignored
    std::vector<PopupMenuEntry> submenu{};  // entries of the submenu this one opens; command ignored

    [[nodiscard]] static PopupMenuEntry line() {
        PopupMenuEntry entry;
        entry.separator = true;
        return entry;
    }
};

class PopupMenu {
public:
    // Builds the menu; valid() is false when the system refused it.
    explicit PopupMenu(std::span<const PopupMenuEntry> entries);
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    [[nodiscard]] bool valid() const noexcept { return menu_.valid(); }
    [[nodiscard]] HMENU handle() const noexcept { return menu_.get(); }

    // Shows the menu with its top left corner at a screen point (mirrored where menus open
    // leftwards) and waits until it closes. The owner is brought to the foreground first so
    // a click elsewhere or Escape closes the menu. The chosen entry's command, or nullopt.
    [[nodiscard]] std::optional<int> open(HWND owner, POINT at) const;

private:
    [[nodiscard]] bool append(HMENU menu, const PopupMenuEntry& entry);

    MenuHandle menu_;
    std::vector<int> commands_;  // the caller's command of item id i + 1; ids start at 1, 0 means none
};

}  // namespace tolvane::win32
