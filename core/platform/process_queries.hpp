#pragma once
// The process queries both programs share. Each call opens and closes whatever it
// needs; none keeps state. Failures give the empty text, 0 or false. Windows are
// the Desktop's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/ids.hpp"

namespace tolvane::platform {

struct ProcessEntry {
    std::u16string exeName;  // executable file name without directory, as the process list reports it
    ProcessId id = ProcessId::None;
};

class ProcessQueries {
public:
    ProcessQueries() = default;
    ProcessQueries(const ProcessQueries&) = delete;
    ProcessQueries& operator=(const ProcessQueries&) = delete;
    virtual ~ProcessQueries() = default;

    [[nodiscard]] virtual ProcessId currentProcessId() const = 0;
    // Full drive-letter path of the process's executable; the system directory for pid 4.
    [[nodiscard]] virtual std::u16string processImagePath(ProcessId pid) const = 0;
    // Every running process in the system's list order.
    [[nodiscard]] virtual std::vector<ProcessEntry> listProcesses() const = 0;
    // Ends the process with exit code 0; true only when the termination call succeeded.
    [[nodiscard]] virtual bool terminateProcess(ProcessId pid) = 0;
    // Executable file name of the process, from the process list.
    [[nodiscard]] virtual std::u16string processNameById(ProcessId pid) const = 0;
    // When the process started, in the system's own units; tells a process from a later one
    // that reuses its id. 0 when the process cannot be queried.
    [[nodiscard]] virtual std::uint64_t processCreationTime(ProcessId pid) const = 0;
};

}  // namespace tolvane::platform
