#pragma once
// Where the running program lives, and its command line.
#include <string>
#include <vector>

namespace tolvane::win32 {

// Full path of the running executable.
std::u16string executablePath();

// The directory of the running executable, without a trailing backslash.
std::u16string programDirectory();

// The command-line arguments after the program path, split by the shell's rules.
std::vector<std::u16string> commandLineArguments();

}  // namespace tolvane::win32
