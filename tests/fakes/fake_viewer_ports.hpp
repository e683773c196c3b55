#pragma once
// Pidlens's process facts as the test describes them, and a window that records what it shows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/viewer/viewer_ports.hpp"

namespace tolvane::fakes {

class FakeProcessInspector final : public viewer::ProcessInspector {
public:
    std::set<platform::ProcessId> running;
    std::map<platform::ProcessId, std::u16string> commandLines;
    std::map<platform::ProcessId, std::int64_t> handleCounts;

    bool pidExists(platform::ProcessId pid) const override { return running.count(pid) > 0; }
    std::u16string processCommandLine(platform::ProcessId pid) const override {
        auto it = commandLines.find(pid);
        return it == commandLines.end() ? std::u16string{} : it->second;
    }
    std::int64_t processHandleCount(platform::ProcessId pid) const override {
        auto it = handleCounts.find(pid);
        return it == handleCounts.end() ? -1 : it->second;
    }
};

class FakeViewerView final : public viewer::ViewerView {
public:
    std::map<viewer::ViewerField, std::u16string> fields;
    std::vector<viewer::ViewerField> fillOrder;  // every field set, in order
    std::u16string caption;
    int searchPeriodMs = 0;  // 0 while no search runs

    void setFieldText(viewer::ViewerField field, std::u16string_view text) override {
        fields[field] = std::u16string(text);
        fillOrder.push_back(field);
    }
    void setCaption(std::u16string_view text) override { caption = text; }
    void startWindowSearch(int periodMs) override { searchPeriodMs = periodMs; }
    void stopWindowSearch() override { searchPeriodMs = 0; }
};

}  // namespace tolvane::fakes
