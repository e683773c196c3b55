#pragma once
// Pidlens's window logic: what it gathers for the viewed process, in which order and
// into which box, the search for the process's window, and the three buttons.
#include <string>
#include <vector>

#include "core/platform/desktop.hpp"
#include "core/platform/process_queries.hpp"
#include "core/platform/shell_services.hpp"
#include "core/viewer/viewer_ports.hpp"

namespace tolvane::viewer {

// Caption prefix of a shown process, followed by its executable name.
inline constexpr char16_t kCaptionPrefix[] = u"进程查看: ";

struct ViewerPorts {
    platform::ProcessQueries& processes;
    platform::Desktop& desktop;
    ProcessInspector& inspector;
    platform::ShellServices& shell;
    ViewerView& view;
};

class ProcessViewer {
public:
    explicit ProcessViewer(ViewerPorts ports) : ports_(ports) {}

    // Fills the window for the process named by the first argument. Without an argument,
    // or for an id that is not running, nothing is filled in. A process with no visible
    // window yet shows 0 and the window is looked for again every kWindowSearchPeriodMs.
    void start(const std::vector<std::u16string>& arguments);
    // One more look for the process's window; stops looking once found or once the process has ended.
    void onWindowSearchTick();

    // Shows the executable in its folder.
    void browse();
    // Brings the window found last to the front; nothing when none was found.
    void activate();
    // Terminates the viewed process at once, running or not, without confirmation.
    void terminate();

    [[nodiscard]] platform::ProcessId viewedPid() const { return viewedPid_; }
    [[nodiscard]] platform::WindowId viewedWindow() const { return viewedWindow_; }
    [[nodiscard]] bool searchingForWindow() const { return searching_; }

    static constexpr int kWindowSearchPeriodMs = 500;

private:
    void showWindow();
    void stopSearch();

    ViewerPorts ports_;
    platform::ProcessId viewedPid_ = platform::ProcessId::None;
    platform::WindowId viewedWindow_ = platform::WindowId::None;
    std::u16string path_;
    bool searching_ = false;
};

// The window handle as decimal text: its low 32 bits, the part 32-bit and 64-bit programs share.
std::u16string windowText(platform::WindowId window);

}  // namespace tolvane::viewer
