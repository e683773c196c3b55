#pragma once
// Which process Pidlens shows: the id given as its first argument.
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/ids.hpp"

namespace tolvane::viewer {

// The leading decimal integer of the text (blanks skipped, optional sign); None when
// there are no digits or the value is negative or beyond the 32-bit id range.
platform::ProcessId parseProcessId(std::u16string_view text);

// The id named by the first argument; None without arguments.
platform::ProcessId viewedPidFromArguments(const std::vector<std::u16string>& arguments);

// Decimal text of an integer, through the program's one number formatter.
std::u16string decimalText(long long value);

}  // namespace tolvane::viewer
