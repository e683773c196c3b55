#pragma once
// Executable names compared as Windows compares file names: without regard to letter
// case, so "notepad.exe" in a list names the process the system calls "Notepad.exe".
#include <string_view>

#include "core/settings/text_list.hpp"

namespace tolvane::follow {

// True when the two executable names are the same file name.
[[nodiscard]] bool sameAppName(std::u16string_view a, std::u16string_view b);

// True when the list holds the executable name.
[[nodiscard]] bool listHoldsApp(const settings::TextList& list, std::u16string_view app);

}  // namespace tolvane::follow
