#pragma once
// The Windows shell as the core uses it: shortcut files, the user's Startup folder and Explorer.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::platform {

// What a shortcut file holds. Optional properties are written only when given
// (texts: when given and not empty); windowStyle 1 means minimised, 2 maximised.
struct ShortcutProperties {
    std::u16string linkPath;  // ".lnk" is appended when the path does not end in it
    std::u16string targetPath;
    std::optional<std::u16string> description;
    std::optional<std::u16string> arguments;
    std::optional<std::u16string> hotkey;
    std::optional<std::u16string> workingDirectory;
    std::optional<std::u16string> iconFile;  // written as the icon location with index 0
    int windowStyle = 0;
};

class ShellServices {
public:
    ShellServices() = default;
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;
    virtual ~ShellServices() = default;

    // Saves the shortcut (overwriting a file of that name); true when it was saved.
    [[nodiscard]] virtual bool createShortcut(const ShortcutProperties& shortcut) = 0;
    // Deletes a shortcut file (".lnk" is appended as for createShortcut, so nothing else is ever
    // deleted); true when it was deleted.
    [[nodiscard]] virtual bool removeShortcut(std::u16string_view linkPath) = 0;
    // The folder whose shortcuts start when the user logs on, as the system names it for this
    // user; nothing when the system cannot say.
    [[nodiscard]] virtual std::optional<std::u16string> startupFolder() const = 0;
    // Opens the file's folder with the file selected; false when the file does not exist.
    [[nodiscard]] virtual bool showInFolder(std::u16string_view path) = 0;
};

}  // namespace tolvane::platform
