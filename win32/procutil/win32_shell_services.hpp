#pragma once
// Shortcut files through the shell's link object, the Startup folder from the known-folder
// list, and Explorer's select-in-folder.
#include "core/platform/shell_services.hpp"

namespace tolvane::win32 {

class Win32ShellServices final : public platform::ShellServices {
public:
    bool createShortcut(const platform::ShortcutProperties& shortcut) override;
    bool removeShortcut(std::u16string_view linkPath) override;
    std::optional<std::u16string> startupFolder() const override;
    bool showInFolder(std::u16string_view path) override;
};

// What a shortcut file says, read back through the shell's link object.
struct ShortcutContents {
    std::u16string targetPath;
    std::u16string arguments;
    std::u16string description;
    std::u16string workingDirectory;
    std::u16string iconFile;
    int iconIndex = 0;
    int showCommand = 0;
};

// Reads a shortcut file; false when it cannot be loaded.
[[nodiscard]] bool readShortcut(std::u16string_view linkPath, ShortcutContents& contents);

}  // namespace tolvane::win32
