#pragma once
// Whether config.ini gives a preset to an application: the bar shows an application's
// own preset, and runs its subMenu rules, only for applications its application map
// names. config.ini is text in the program directory, the preset folder's grandparent,
// in code page 936 or UTF-8 as the bar reads it.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

// The applications the "特定应用" section of config.ini's bytes (in either encoding, lines
// ended by CR LF or LF alone) maps to the preset, in file order, read as the bar's
// tracking reads them (preset names compared without regard to case).
std::vector<std::u16string> appsMappedTo(std::string_view iniBytes, std::u16string_view presetName);

// A note on the applications mapped to the preset folder, naming the config.ini read
// (or, when there is none, the one the bar writes at its first start).
std::string appMapNote(const std::string& folderUtf8, bool hasSubMenuRules);

}  // namespace tolvane::preset
