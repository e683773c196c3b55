#pragma once
// What the programs ask of the window system: the foreground window, other
// applications' windows, the cursor and the monitors. Queries about a window that
// does not exist give the empty text, None, nothing or false.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/geometry.hpp"
#include "core/platform/ids.hpp"

namespace tolvane::platform {

// One monitor: its whole area and the part not covered by task bars, in screen pixels.
struct Monitor {
    Rect area;
    Rect workArea;
    bool primary = false;
};

class Desktop {
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    virtual ~Desktop() = default;

    // The window the user works in now; None while the system switches (Alt+Tab, locked screen).
    [[nodiscard]] virtual WindowId foregroundWindow() const = 0;
    // The window's outer rectangle in screen pixels.
    [[nodiscard]] virtual std::optional<Rect> windowRect(WindowId window) const = 0;
    // The top-level owner at the end of the window's owner chain (the window itself when it has none).
    [[nodiscard]] virtual WindowId rootOwner(WindowId window) const = 0;
    [[nodiscard]] virtual std::u16string windowTitle(WindowId window) const = 0;
    [[nodiscard]] virtual ProcessId windowProcessId(WindowId window) const = 0;
    [[nodiscard]] virtual bool windowVisible(WindowId window) const = 0;
    // The first visible top-level window of the process in Z order; None when it has none now.
    [[nodiscard]] virtual WindowId findMainWindow(ProcessId pid) const = 0;
    // True when the process owns a top-level window (visible or not) of that window class.
    [[nodiscard]] virtual bool ownsTopLevelWindowOfClass(ProcessId pid, std::u16string_view className) const = 0;

    // Makes the window active through the thread-input link; returns the window active before.
    virtual WindowId activateWindow(WindowId window) = 0;
    // Asks the system to bring the window to the foreground; false when it refused.
    [[nodiscard]] virtual bool setForegroundWindow(WindowId window) = 0;

    [[nodiscard]] virtual Point cursorPosition() const = 0;
    // True while the primary mouse button is held down (the left one unless the user swapped them).
    [[nodiscard]] virtual bool leftButtonDown() const = 0;
    // Every monitor, the primary one first.
    [[nodiscard]] virtual std::vector<Monitor> monitors() const = 0;
};

}  // namespace tolvane::platform
