#pragma once
// Names and paths of preset documents. Every name that reaches a path is a plain
// name, so a shared preset cannot make the bar read or write outside preset\.
#include <string>
#include <string_view>

namespace tolvane::presets {

// The document a preset shows first, and the one an empty config name means.
inline constexpr std::u16string_view kMainDocument = u"config";

// The preset shown at start-up and for applications that have none of their own.
inline constexpr std::u16string_view kDefaultPreset = u"default";

// True for a name of one file or folder: not empty, no path separator, drive colon,
// wildcard or control character, no "..", no trailing dot or space (Windows drops
// them) and no device name such as CON, NUL, COM1 or LPT1 (with or without an extension).
[[nodiscard]] bool isPlainName(std::u16string_view name);

// True for a relative path of plain names (or ".") joined by "\" or "/": it names
// something inside the folder it is relative to.
[[nodiscard]] bool isInsideFolder(std::u16string_view relativePath);

// preset\NAME\ ; the folder that icon and sound paths of its documents are relative to.
[[nodiscard]] std::u16string presetFolderPath(std::u16string_view programDirectory, std::u16string_view preset);

// preset\NAME\CONFIG.json relative to the program directory, as messages name it.
[[nodiscard]] std::u16string documentRelativePath(std::u16string_view preset, std::u16string_view config);

// True when two Windows paths name the same file (letters compared without case).
[[nodiscard]] bool samePath(std::u16string_view a, std::u16string_view b);
// The document's full path: the program directory, a backslash and its relative path.
[[nodiscard]] std::u16string documentPath(std::u16string_view programDirectory, std::u16string_view preset,
                                          std::u16string_view config);

}  // namespace tolvane::presets
