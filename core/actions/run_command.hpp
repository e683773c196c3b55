#pragma once
// The command line of a "run" action as it is started: "{pid}" becomes the target's
// process id and "./" at the start of a path becomes the program directory.
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::actions {

// The placeholder replaced by the decimal process id of the target window's process.
inline constexpr std::u16string_view kPidPlaceholder = u"{pid}";

// Replaces every "{pid}" (letter case as written) by pid in decimal, then every "./"
// that begins a path (at the start, after a blank or tab, or after a double quote) by
// programDirectory and a backslash; "../" and addresses stay as written. Outside
// quotes, a path whose directory contains a blank is put in double quotes, so Windows
// never starts another program whose name is a prefix of that path.
[[nodiscard]] std::u16string expandRunCommand(std::u16string_view command, std::uint32_t pid,
                                              std::u16string_view programDirectory);

}  // namespace tolvane::actions
