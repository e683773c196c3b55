#pragma once
// What Pidlens needs from the system beyond the shared process and window queries,
// and the window it fills.
#include <cstdint>
#include <functional>
#include <optional>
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
    // Ends the process with the given exit code; true only when the system accepted the call.
    [[nodiscard]] virtual bool endProcess(platform::ProcessId pid, std::uint32_t exitCode) = 0;
};

// Tells when a process ends, so the viewer never offers actions on a process that is gone.
class ProcessEndWatch {
public:
    // The exit code where the system gives it.
    using EndHandler = std::function<void(std::optional<std::uint32_t> exitCode)>;

    ProcessEndWatch() = default;
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;
    virtual ~ProcessEndWatch() = default;

    // Calls onEnd once, on the window's thread, when the process ends; a process that has
    // already ended is reported too. Replaces an earlier watch. False when the process cannot
    // be opened for waiting (another user's or a protected one): the caller must look itself.
    [[nodiscard]] virtual bool watch(platform::ProcessId pid, EndHandler onEnd) = 0;
    // No handler runs after this.
    virtual void stop() = 0;
};

// The ways of showing a file selected in its folder, tried in this order.
enum class FolderMethod {
    Shell,     // the shell's own call
    Explorer,  // starting explorer.exe with /select
};

// Shows a file in its folder without holding up the window: the shell may take seconds.
class FolderOpener {
public:
    using DoneHandler = std::function<void(bool shown)>;

    FolderOpener() = default;
    FolderOpener(const FolderOpener&) = delete;
    FolderOpener& operator=(const FolderOpener&) = delete;
    virtual ~FolderOpener() = default;

    // Starts showing the file by that method; done runs later on the window's thread with
    // whether the method succeeded. Never calls done from inside this call.
    virtual void showInFolder(const std::u16string& path, FolderMethod method, DoneHandler done) = 0;
};

// The boxes and value labels of the viewer window.
enum class ViewerField { Name, ProcessId, Path, Window, HandleCount, CommandLine };

// The window's buttons.
enum class ViewerAction { Browse, Activate, Terminate };

class ViewerView {
public:
    ViewerView() = default;
    ViewerView(const ViewerView&) = delete;
    ViewerView& operator=(const ViewerView&) = delete;
    virtual ~ViewerView() = default;

    virtual void setFieldText(ViewerField field, std::u16string_view text) = 0;
    virtual void setCaption(std::u16string_view caption) = 0;
    // The line that says what the viewer cannot show or do; empty when there is nothing to say.
    virtual void setStatus(std::u16string_view text) = 0;
    virtual void setActionEnabled(ViewerAction action, bool enabled) = 0;
    // Asks a Yes/No question owned by the window, with No chosen beforehand; true for Yes.
    [[nodiscard]] virtual bool confirm(std::u16string_view question, std::u16string_view caption) = 0;
    // Places the window beside the given window (the viewed process's), or at the screen's
    // centre for None, and clear of other viewers already on the screen.
    virtual void place(platform::WindowId beside) = 0;
};

}  // namespace tolvane::viewer
