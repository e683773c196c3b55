#pragma once
// The bar's icon in the notification area: the icon window of the kit, whose right
// button press asks the bar's owner for the tray menu.
#include <windows.h>

#include "core/platform/tray_icon_port.hpp"
#include "win32/tray/notify_icon_window.hpp"

namespace tolvane::win32 {

class Win32TrayIcon final : public platform::TrayIconPort {
public:
    // icon: the program's small icon, owned by the caller and alive as long as this.
    Win32TrayIcon(platform::TrayIconEvents& events, HICON icon) noexcept : events_(events), icon_(icon) {}

    // Makes the icon's hidden window; false when it cannot be made.
    [[nodiscard]] bool create() { return window_.create({.icon = icon_}); }

    bool addIcon(std::u16string_view tip) override { return window_.addIcon(tip); }
    void setTip(std::u16string_view tip) override { (void)window_.setTip(tip); }
    void attachHandler() override;
    void removeIcon() override { window_.removeIcon(); }

private:
    platform::TrayIconEvents& events_;
    HICON icon_;
    NotifyIconWindow window_;
};

}  // namespace tolvane::win32
