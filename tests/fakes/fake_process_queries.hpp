#pragma once
// A process list and windows described by the test; terminations are recorded.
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
    std::map<platform::ProcessId, std::vector<std::u16string>> windowClasses;  // top-level windows per process
    std::map<platform::WindowId, platform::ProcessId> windowOwners;
    std::map<platform::WindowId, std::u16string> titles;
    std::vector<platform::ProcessId> terminated;
    std::vector<platform::WindowId> activated;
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
        for (const auto& p : processes)
            if (p.id == pid) return p.exeName;
        return {};
    }
    bool ownsTopLevelWindowOfClass(platform::ProcessId pid, std::u16string_view className) const override {
        auto it = windowClasses.find(pid);
        if (it == windowClasses.end()) return false;
        for (const auto& c : it->second)
            if (c == className) return true;
        return false;
    }
    platform::ProcessId windowProcessId(platform::WindowId window) const override {
        auto it = windowOwners.find(window);
        return it == windowOwners.end() ? platform::ProcessId::None : it->second;
    }
    std::u16string windowTitle(platform::WindowId window) const override {
        auto it = titles.find(window);
        return it == titles.end() ? std::u16string{} : it->second;
    }
    platform::WindowId activateWindow(platform::WindowId window) override {
        activated.push_back(window);
        return platform::WindowId::None;
    }
};

}  // namespace tolvane::fakes
