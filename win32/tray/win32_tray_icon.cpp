#include "win32/tray/win32_tray_icon.hpp"

namespace tolvane::win32 {

void Win32TrayIcon::attachHandler() {
    // The menu opens as the right button goes down; other buttons do nothing.
    window_.setMouseHandler([this](const NotifyIconMouse& mouse) {
        if (mouse.message == WM_RBUTTONDOWN) events_.trayMenuRequested();
    });
}

}  // namespace tolvane::win32
