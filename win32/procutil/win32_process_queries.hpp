#pragma once
// The process queries over the Win32 process and tool-help calls.
#include "core/platform/process_queries.hpp"

namespace tolvane::win32 {

class Win32ProcessQueries final : public platform::ProcessQueries {
public:
    platform::ProcessId currentProcessId() const override;
    std::u16string processImagePath(platform::ProcessId pid) const override;
    std::vector<platform::ProcessEntry> listProcesses() const override;
    bool terminateProcess(platform::ProcessId pid) override;
    std::u16string processNameById(platform::ProcessId pid) const override;
    std::uint64_t processCreationTime(platform::ProcessId pid) const override;

    // The system directory, ending in a backslash.
    static std::u16string systemDirectory();
    // The image path of the process (or of the running one unless useGiven) with its
    // NT device prefix replaced by a drive letter; empty when the process cannot be queried.
    static std::u16string deviceImagePath(platform::ProcessId pid, bool useGiven);
};

}  // namespace tolvane::win32
