#pragma once
// The window system over the user32 window, cursor and monitor calls.
#include "core/platform/desktop.hpp"

namespace tolvane::win32 {

class Win32Desktop final : public platform::Desktop {
public:
    platform::WindowId foregroundWindow() const override;
    std::optional<platform::Rect> windowRect(platform::WindowId window) const override;
    platform::WindowId rootOwner(platform::WindowId window) const override;
    std::u16string windowTitle(platform::WindowId window) const override;
    platform::ProcessId windowProcessId(platform::WindowId window) const override;
    bool windowVisible(platform::WindowId window) const override;
    platform::WindowId findMainWindow(platform::ProcessId pid) const override;
    bool ownsTopLevelWindowOfClass(platform::ProcessId pid, std::u16string_view className) const override;
    platform::WindowId activateWindow(platform::WindowId window) override;
    bool setForegroundWindow(platform::WindowId window) override;
    platform::Point cursorPosition() const override;
    bool leftButtonDown() const override;
    std::vector<platform::Monitor> monitors() const override;
};

}  // namespace tolvane::win32
