#pragma once
// A process list described by the test; terminations are recorded.
#include <map>
#include <string>
#include <vector>

#include "core/platform/process_queries.hpp"

namespace tolvane::fakes {

class FakeProcessQueries final : public platform::ProcessQueries {
public:
    platform::ProcessId self{100};
    std::map<platform::ProcessId, std::u16string> imagePaths;
    std::vector<platform::ProcessEntry> processes;
    std::vector<platform::ProcessId> terminated;
    std::map<platform::ProcessId, std::uint64_t> creationTimes;  // processes missing here cannot be queried
    mutable int nameQueries = 0;                                 // process-list reads for one name
    bool terminateSucceeds = true;

    platform::ProcessId currentProcessId() const override { return self; }
    std::u16string processImagePath(platform::ProcessId pid) const override {
        auto it = imagePaths.find(pid);
        return it == imagePaths.end() ? std::u16string{} : it->second;
    }
    std::vector<platform::ProcessEntry> listProcesses() const override { return processes; }
    bool terminateProcess(platform::ProcessId pid) override {
        terminated.push_back(pid);
        return terminateSucceeds;
    }
    std::u16string processNameById(platform::ProcessId pid) const override {
        ++nameQueries;
        for (const auto& p : processes)
            if (p.id == pid) return p.exeName;
        return {};
    }
    std::uint64_t processCreationTime(platform::ProcessId pid) const override {
        auto it = creationTimes.find(pid);
        return it == creationTimes.end() ? 0 : it->second;
    }
};

}  // namespace tolvane::fakes
