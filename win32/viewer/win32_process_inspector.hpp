#pragma once
// Pidlens's process facts over the process-status, native and window calls.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/viewer/viewer_ports.hpp"

namespace tolvane::win32 {

class Win32ProcessInspector final : public viewer::ProcessInspector {
public:
    bool pidExists(platform::ProcessId pid) const override;
    std::u16string processCommandLine(platform::ProcessId pid) const override;
    std::int64_t processHandleCount(platform::ProcessId pid) const override;
    bool endProcess(platform::ProcessId pid, std::uint32_t exitCode) override;
};

// The ids of all running processes; nothing when the system will not list them.
std::optional<std::vector<std::uint32_t>> runningProcessIds();

}  // namespace tolvane::win32
