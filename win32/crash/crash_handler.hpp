#pragma once
// A report beside the program when it dies: of an exception nothing handles (an access violation, a stack
// overflow, ...), of std::terminate (a C++ exception nothing catches) or of abort().
#include <string_view>

namespace tolvane::win32 {

// Call first thing in the program's entry. On a crash, writes crash-YYYYMMDD-HHMMSS.txt into the program's
// directory (see procutil::crashReportText), naming the program `programName`, then ends the process with the
// exception's code as its exit code, without the system's error dialog. A debugger still gets the exception.
void installCrashHandler(std::u16string_view programName);

}  // namespace tolvane::win32
