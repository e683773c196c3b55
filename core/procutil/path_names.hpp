#pragma once
// Pure text work on Windows paths, with the shell path functions' rules.
#include <string>
#include <string_view>

namespace tolvane::procutil {

// The last path component (after the last "\", "/" or ":" that is not followed by
// another separator), without its extension unless keepExtension. Empty when the
// component ends in "\" (a directory path such as C:\dir\).
std::u16string fileNameOfPath(std::u16string_view path, bool keepExtension);

// The extension with its dot ("" when none): the last "." after which no "\" or blank follows.
std::u16string_view pathExtension(std::u16string_view path);

// The directory part of a path, without the trailing separator ("" when none).
std::u16string_view directoryOfPath(std::u16string_view path);

// A shortcut's file path: ".lnk" is appended unless the path already ends in it (any case).
std::u16string withLinkExtension(std::u16string_view linkPath);

}  // namespace tolvane::procutil
