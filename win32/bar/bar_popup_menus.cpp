#include "win32/bar/bar_popup_menus.hpp"

#include <vector>

#include "win32/base/keyboard_return.hpp"
#include "win32/base/popup_menu.hpp"

namespace tolvane::win32 {
namespace {

// A caption shown as it is ("&" in an executable's name would otherwise mark an access key).
std::u16string literalCaption(std::u16string_view text) {
    std::u16string caption;
    for (char16_t c : text) {
        if (c == u'&') caption += u'&';
        caption += c;
    }
    return caption;
}

std::vector<PopupMenuEntry> popupEntries(std::span<const platform::MenuEntry> entries) {
    std::vector<PopupMenuEntry> popup;
    popup.reserve(entries.size());
    for (const platform::MenuEntry& entry : entries) {
        if (entry.separator) {
            popup.push_back(PopupMenuEntry::line());
            continue;
        }
        popup.push_back({.caption = literalCaption(entry.caption),
                         .command = entry.command,
                         .checked = entry.checked,
                         .enabled = entry.enabled,
                         .submenu = popupEntries(entry.submenu)});
    }
    return popup;
}

}  // namespace

std::optional<int> BarPopupMenus::openAtPointer(std::span<const platform::MenuEntry> entries) {
    const std::vector<PopupMenuEntry> popup = popupEntries(entries);
    PopupMenu menu(popup);
    if (!menu.valid()) return std::nullopt;
    POINT pointer{};
    ::GetCursorPos(&pointer);
    // The keyboard goes back to the program the user works in, as after a click on the bar.
    KeyboardReturn keyboard;
    keyboard.remember();
    const std::optional<int> chosen = menu.open(owner_, pointer);
    keyboard.giveBack();
    return chosen;
}

}  // namespace tolvane::win32
