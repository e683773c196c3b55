#pragma once
// What performing an action asks of the system and of the bar: starting programs,
// sending keys, the target window's topmost state and opacity, waiting while the bar
// stays responsive, and the bar's own answers (notices, mini mode, exit).
#include <chrono>
#include <span>
#include <string_view>

#include "core/actions/key_notation.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::actions {

// Programs, documents and addresses.
class Launcher {
public:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    virtual ~Launcher() = default;

    // Starts the command line as a new process (the first word names the program) in the
    // working directory, the bar's own when empty; false when it could not start.
    [[nodiscard]] virtual bool startProcess(std::u16string_view commandLine, std::u16string_view workingDirectory) = 0;
    // Opens a file, folder or address with the program the shell associates with it; false when refused.
    [[nodiscard]] virtual bool openWithShell(std::u16string_view target) = 0;
};

// Keystrokes to the window that has the keyboard focus.
class KeySender {
public:
    KeySender() = default;
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;
    virtual ~KeySender() = default;

    // Sends the events in one batch. Every key the batch pressed is up again afterwards,
    // also when the system took only part of it, so no modifier stays held; false then.
    [[nodiscard]] virtual bool send(std::span<const KeyEvent> events) = 0;
};

// The topmost state and opacity of another application's window.
class WindowStyler {
public:
    WindowStyler() = default;
    WindowStyler(const WindowStyler&) = delete;
    WindowStyler& operator=(const WindowStyler&) = delete;
    virtual ~WindowStyler() = default;

    [[nodiscard]] virtual bool isTopmost(platform::WindowId window) const = 0;
    // Puts the window above ordinary windows or back among them; false when refused.
    [[nodiscard]] virtual bool setTopmost(platform::WindowId window, bool topmost) = 0;
    // Makes the window layered (its other style bits stay) with this alpha, 255 opaque; false when refused.
    [[nodiscard]] virtual bool setOpacity(platform::WindowId window, int alpha) = 0;
};

enum class WaitResult {
    Completed,  // the time passed
    Quit,       // the program is ending: the quit request was seen and passed on to the message loop
};

// The action delay, during which the bar keeps handling its messages.
class Waiter {
public:
    Waiter() = default;
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;
    virtual ~Waiter() = default;

    // Waits the delay while dispatching the thread's messages; 0 returns at once.
    [[nodiscard]] virtual WaitResult waitWithMessages(std::chrono::milliseconds delay) = 0;
};

// Whether the system lets keys reach a process.
class InputPermission {
public:
    InputPermission() = default;
    InputPermission(const InputPermission&) = delete;
    InputPermission& operator=(const InputPermission&) = delete;
    virtual ~InputPermission() = default;

    // True when the process runs with more rights than the bar (as administrator while
    // the bar does not), so the system would silently drop keys sent to it.
    [[nodiscard]] virtual bool runsElevatedAboveUs(platform::ProcessId pid) const = 0;
};

// The bar's side of an action: what it shows and the changes to itself.
class ActionHost {
public:
    ActionHost() = default;
    ActionHost(const ActionHost&) = delete;
    ActionHost& operator=(const ActionHost&) = delete;
    virtual ~ActionHost() = default;

    // Shows a short notice near the bar that goes away by itself.
    virtual void showNotice(std::u16string_view text) = 0;
    // Switches mini mode as the tray menu's "迷你模式" does.
    virtual void toggleMiniMode() = 0;
    // Ends the program in order, as the "退出" menu item does.
    virtual void exitProgram() = 0;
    // Notes why an action did nothing, for whoever reads the debug log.
    virtual void log(std::u16string_view line) = 0;
};

}  // namespace tolvane::actions
