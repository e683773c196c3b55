#pragma once
// How an executable's path, as the system reports it, becomes a drive-letter path.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::procutil {

// A module path from a module snapshot: a leading "\SystemRoot" is replaced by the
// SystemRoot environment value, else a leading "\??\" is removed (both exact case).
std::u16string normaliseModulePath(std::u16string_view modulePath, std::u16string_view systemRoot);

// The device target of a drive text such as u"C:", or nothing when the query fails.
using DosDeviceQuery = std::function<std::optional<std::u16string>(std::u16string_view drive)>;

// Replaces the NT device prefix of an image path (\Device\HarddiskVolume3\...) by the
// first drive letter, A: to Z:, whose device target is a leading part of the path
// (plain comparison, no separator check). Empty when no letter qualifies.
std::u16string devicePathToDrivePath(std::u16string_view devicePath, const DosDeviceQuery& queryDosDevice);

// The system directory with exactly one trailing backslash added when missing.
std::u16string withTrailingBackslash(std::u16string_view directory);

}  // namespace tolvane::procutil
