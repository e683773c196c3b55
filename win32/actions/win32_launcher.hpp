#pragma once
// Programs started with CreateProcessW; documents and addresses opened by the shell.
#include "core/actions/action_ports.hpp"

namespace tolvane::win32 {

class Win32Launcher final : public actions::Launcher {
public:
    // Waits at most a second for the new program to be ready for input, then lets go of it.
    bool startProcess(std::u16string_view commandLine, std::u16string_view workingDirectory) override;
    // The shell's "open" verb, shown normally; failures show no message of the shell's.
    bool openWithShell(std::u16string_view target) override;
};

}  // namespace tolvane::win32
