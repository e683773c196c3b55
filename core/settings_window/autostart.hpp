#pragma once
// Starting Tolvane with Windows: a shortcut to the program in the user's Startup folder,
// named after the program and a digest of its directory, so that copies of the program in
// different directories each have their own and each finds only its own.
#include <optional>
#include <string>

#include "core/platform/file_system.hpp"
#include "core/platform/shell_services.hpp"

namespace tolvane::settings_window {

// Which copy of the program starts.
struct AutostartIdentity {
    std::u16string exeName;           // the executable's file name with its extension
    std::u16string programDirectory;  // the directory it lives in; a trailing backslash is ignored
};

// "EXE_DIGEST.lnk": DIGEST is the MD5 of the program directory's code page 936 bytes (without a
// trailing backslash) in 32 lower-case hexadecimal digits.
[[nodiscard]] std::u16string autostartLinkName(const AutostartIdentity& identity);

// The shortcut's description.
inline constexpr char16_t kAutostartDescription[] = u"Tolvane";

// What a toggle did.
enum class AutostartChange {
    Created,
    Removed,
    NoStartupFolder,  // the system did not say where the Startup folder is
    CreateFailed,
    RemoveFailed,
};

class Autostart {
public:
    Autostart(platform::ShellServices& shell, const platform::FileSystem& files, AutostartIdentity identity);

    // The shortcut's full path; nothing when the Startup folder is unknown.
    [[nodiscard]] std::optional<std::u16string> linkPath() const;
    // Whether the shortcut file exists.
    [[nodiscard]] bool enabled() const;
    // Removes the shortcut when it exists, creates it otherwise.
    [[nodiscard]] AutostartChange toggle();

private:
    platform::ShellServices& shell_;
    const platform::FileSystem& files_;
    AutostartIdentity identity_;
};

}  // namespace tolvane::settings_window
