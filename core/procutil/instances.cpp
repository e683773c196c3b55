#include "core/procutil/instances.hpp"

namespace tolvane::procutil {
namespace {

template <typename Accept>
std::optional<platform::ProcessId> findOther(const platform::ProcessQueries& queries, std::u16string_view exeName,
                                             Accept accept) {
    const platform::ProcessId self = queries.currentProcessId();
    for (const auto& entry : queries.listProcesses()) {
        if (entry.exeName == exeName && entry.id != self && accept(entry.id)) return entry.id;
    }
    return std::nullopt;
}

}  // namespace

std::optional<platform::ProcessId> findOtherInstance(const platform::ProcessQueries& queries,
                                                     std::u16string_view exeName) {
    return findOther(queries, exeName, [](platform::ProcessId) { return true; });
}

std::optional<platform::ProcessId> findRunningInstance(const platform::ProcessQueries& queries,
                                                       const platform::Desktop& desktop, std::u16string_view exeName,
                                                       std::u16string_view windowClass) {
    return findOther(queries, exeName,
                     [&](platform::ProcessId id) { return desktop.ownsTopLevelWindowOfClass(id, windowClass); });
}

std::u16string windowProcessName(const platform::Desktop& desktop, const platform::ProcessQueries& queries,
                                 platform::WindowId window) {
    // Without a window there is no application; the process list's id-0 entry is not one.
    platform::ProcessId pid = desktop.windowProcessId(window);
    return pid == platform::ProcessId::None ? std::u16string{} : queries.processNameById(pid);
}

}  // namespace tolvane::procutil
