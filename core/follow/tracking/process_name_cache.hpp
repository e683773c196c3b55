#pragma once
// Executable names of processes, read from the process list once per process: a name
// is kept with the process's start time, so a later process that reuses the id is
// named afresh.
#include <cstdint>
#include <map>
#include <string>

#include "core/platform/process_queries.hpp"

namespace tolvane::follow {

class ProcessNameCache {
public:
    explicit ProcessNameCache(const platform::ProcessQueries& processes) : processes_(processes) {}

    // The process's executable name; empty when it cannot be named. Valid until the next call.
    [[nodiscard]] const std::u16string& name(platform::ProcessId pid);

private:
    struct Entry {
        std::uint64_t started = 0;
        std::u16string name;
    };
    // More processes than anyone brings to the front in a session; past it the cache starts again.
    static constexpr std::size_t kMaxEntries = 64;

    const platform::ProcessQueries& processes_;
    std::map<platform::ProcessId, Entry> entries_;
    std::u16string uncached_;  // the name of a process whose start time is unknown
};

}  // namespace tolvane::follow
