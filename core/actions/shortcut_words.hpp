#pragma once
// Key texts that send something else than they look like: a shortcut written as printed
// in a menu ("ctrl+f" types the letters c, t, r, l and Shift+F) and a key name written
// without braces ("F5" types two characters). The preset tool and the item editor both
// point these out, each in its own words.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::actions {

struct ShortcutWords {
    bool namesModifiers = false;   // a word such as Ctrl, Shift, Alt or Win followed by "+" or "-"
    bool namesWindowsKey = false;  // one of them is the Windows key, which cannot be sent
    // The same shortcut in this notation ("^+s" for "ctrl+shift+s"), when the whole text is
    // of that form and names no Windows key.
    std::optional<std::u16string> inNotation;
};

// What the text names as printed shortcut words; namesModifiers false when it names none.
[[nodiscard]] ShortcutWords shortcutWordsIn(std::u16string_view keys);

// True when the text is a key name written without braces ("F5", "enter"): it types the
// characters, not the key.
[[nodiscard]] bool isBareKeyName(std::u16string_view keys);

// The key name in upper case in braces, as it is written to press the key: "{ENTER}".
[[nodiscard]] std::u16string bracedKeyName(std::u16string_view name);

}  // namespace tolvane::actions
