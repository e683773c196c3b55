#pragma once
// The notification-area icon of the bar.
#include <string_view>

namespace tolvane::platform {

class TrayIconPort {
public:
    TrayIconPort() = default;
    TrayIconPort(const TrayIconPort&) = delete;
    TrayIconPort& operator=(const TrayIconPort&) = delete;
    virtual ~TrayIconPort() = default;

    // Shows the icon with the tip text; false when the shell refused it.
    [[nodiscard]] virtual bool addIcon(std::u16string_view tip) = 0;
    // A new tip for the icon shown.
    virtual void setTip(std::u16string_view tip) = 0;
    // Routes the icon's mouse messages to the tray handler.
    virtual void attachHandler() = 0;
    // Removes the icon if shown.
    virtual void removeIcon() = 0;
};

// What the user does with the icon.
class TrayIconEvents {
public:
    TrayIconEvents() = default;
    TrayIconEvents(const TrayIconEvents&) = delete;
    TrayIconEvents& operator=(const TrayIconEvents&) = delete;
    virtual ~TrayIconEvents() = default;

    // The right button went down on the icon: its menu is wanted.
    virtual void trayMenuRequested() = 0;
};

}  // namespace tolvane::platform
