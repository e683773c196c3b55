#pragma once
// The command that makes Explorer show a file selected in its folder, for when the
// shell's own call fails.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::viewer {

// Explorer's arguments for the file: /select,"PATH". Nothing for a path that could be read
// as anything but one file: empty, not a drive or network path, ending in a backslash (which
// would escape the closing quote), or holding a quote or a control character.
std::optional<std::u16string> explorerSelectArguments(std::u16string_view path);

}  // namespace tolvane::viewer
