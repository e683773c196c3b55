#pragma once
// What Pidlens needs from the system beyond the shared process and window queries,
// and the window it fills.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/ids.hpp"

namespace tolvane::viewer {

// Per-process facts only Pidlens asks for.
class ProcessInspector {
public:
    ProcessInspector() = default;
    ProcessInspector(const ProcessInspector&) = delete;
    ProcessInspector& operator=(const ProcessInspector&) = delete;
    virtual ~ProcessInspector() = default;

    // True when the id is among all running processes (id 0 never is).
    [[nodiscard]] virtual bool pidExists(platform::ProcessId pid) const = 0;
    // The command line the process was started with; empty when it cannot be read.
    [[nodiscard]] virtual std::u16string processCommandLine(platform::ProcessId pid) const = 0;
    // Number of handles the process holds; -1 when it cannot be opened or queried.
    [[nodiscard]] virtual std::int64_t processHandleCount(platform::ProcessId pid) const = 0;
};

// The boxes and value labels of the viewer window.
enum class ViewerField { Name, ProcessId, Path, Window, HandleCount, CommandLine };

class ViewerView {
public:
    ViewerView() = default;
    ViewerView(const ViewerView&) = delete;
    ViewerView& operator=(const ViewerView&) = delete;
    virtual ~ViewerView() = default;

    virtual void setFieldText(ViewerField field, std::u16string_view text) = 0;
    virtual void setCaption(std::u16string_view caption) = 0;
    // Calls ProcessViewer::onWindowSearchTick every periodMs until stopped or closed.
    virtual void startWindowSearch(int periodMs) = 0;
    virtual void stopWindowSearch() = 0;
};

}  // namespace tolvane::viewer
