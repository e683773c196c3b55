#pragma once
// Pidlens's window logic: what it gathers for the viewed process, in which order and
// into which box, the search for the process's window, watching the process end, what
// the status line says, which buttons can act, and the three buttons.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/desktop.hpp"
#include "core/platform/process_queries.hpp"
#include "core/platform/timers.hpp"
#include "core/viewer/viewer_ports.hpp"

namespace tolvane::viewer {

// Caption prefix of a shown process, followed by its executable name.
inline constexpr char16_t kCaptionPrefix[] = u"进程查看: ";

// What the status line says.
inline constexpr char16_t kNoProcessGiven[] = u"未指定进程";
inline constexpr char16_t kProcessNotFound[] = u"找不到进程 ";  // followed by the argument as given
inline constexpr char16_t kProcessEnded[] = u"进程已结束";
inline constexpr char16_t kExitCodeSeparator[] = u"，退出代码 ";  // between kProcessEnded and the code
inline constexpr char16_t kOpeningFolder[] = u"正在打开所在文件夹…";
inline constexpr char16_t kFolderFailed[] = u"无法打开所在文件夹";
inline constexpr char16_t kTerminateFailed[] = u"无法终止进程";
// Caption of the question asked before a process is ended.
inline constexpr char16_t kEndCaption[] = u"终止进程";
// The exit code a process ended from here gets, as Task Manager gives it: not 0, which
// would read as if the process had finished its work and exited by itself.
inline constexpr std::uint32_t kEndedExitCode = 1;
// A number the system would not give.
inline constexpr char16_t kUnknownNumber[] = u"—";

// Looks again for the viewed process's window, and whether a process the viewer cannot
// wait for still runs.
inline constexpr platform::TimerName kWindowSearchTimer{"window search"};
inline constexpr platform::TimerName kProcessEndTimer{"process end"};

struct ViewerPorts {
    platform::ProcessQueries& processes;
    platform::Desktop& desktop;
    ProcessInspector& inspector;
    ProcessEndWatch& endWatch;
    FolderOpener& folders;
    platform::Timers& timers;
    ViewerView& view;
};

class ProcessViewer {
public:
    explicit ProcessViewer(ViewerPorts ports) : ports_(ports) {}
    ProcessViewer(const ProcessViewer&) = delete;
    ProcessViewer& operator=(const ProcessViewer&) = delete;
    // Stops the timers and the watch, whose handlers point at this object.
    ~ProcessViewer();

    // Fills the window for the process named by the first argument and places it. Without an
    // argument, or for an id that is not running, the status line says so and no button acts.
    // A process with no visible window yet shows 0 and the window is looked for again every
    // kWindowSearchPeriodMs.
    void start(const std::vector<std::u16string>& arguments);

    // Shows the executable in its folder: the shell first, Explorer when the shell fails, and
    // the status line when both fail.
    void browse();
    // Brings the window found last to the front; nothing when none was found.
    void activate();
    // Asks first, naming the process and its id (its unsaved work is lost); on Yes ends the
    // viewed process with kEndedExitCode, while it still runs.
    void terminate();

    [[nodiscard]] platform::ProcessId viewedPid() const { return viewedPid_; }
    [[nodiscard]] platform::WindowId viewedWindow() const { return viewedWindow_; }
    [[nodiscard]] bool running() const { return state_ == State::Running; }

    static constexpr int kWindowSearchPeriodMs = 500;
    // How often the viewer looks whether a process it cannot wait for still runs.
    static constexpr int kEndCheckPeriodMs = 1000;

private:
    enum class State { Nothing, Running, Ended };

    void showNothing(std::u16string note);
    void onWindowSearchTick();
    void onEndCheckTick();
    void onProcessEnded(std::optional<std::uint32_t> exitCode);
    void onFolderShown(FolderMethod method, bool shown);
    void showWindow();
    void stopSearch();
    void updateStatus();
    void enable(ViewerAction action, bool enabled);
    [[nodiscard]] bool sameProcessRuns() const;

    ViewerPorts ports_;
    State state_ = State::Nothing;
    platform::ProcessId viewedPid_ = platform::ProcessId::None;
    platform::WindowId viewedWindow_ = platform::WindowId::None;
    std::uint64_t creationTime_ = 0;  // tells the viewed process from a later one with its id
    std::u16string name_;
    std::u16string path_;
    bool asking_ = false;  // the question before ending is open
    bool ending_ = false;  // ended from here: an end seen without its code had kEndedExitCode
    bool browsing_ = false;
    std::u16string processNote_;  // what became of the process: not found, ended
    std::u16string actionNote_;   // what the last button press could not do, or is doing
    std::u16string shownStatus_;
};

// The window handle as decimal text: its low 32 bits, the part 32-bit and 64-bit programs share.
std::u16string windowText(platform::WindowId window);

// The handle count as text; kUnknownNumber where the query failed (-1).
std::u16string handleCountText(std::int64_t count);

// "进程已结束" with the exit code where it is known; codes that read as status values
// (0x80000000 and above) also in hexadecimal.
std::u16string endedText(std::optional<std::uint32_t> exitCode);

// The question asked before ending a process: its name (where known) and its id, and that
// its unsaved work is lost.
std::u16string endQuestion(std::u16string_view name, platform::ProcessId pid);

// "找不到进程 " with the argument as given, shortened when it is long.
std::u16string notFoundText(std::u16string_view argument);

}  // namespace tolvane::viewer
