#pragma once
// The tray icon, whose subsystem is not built yet; it keeps the start-up sequence
// whole until the tray lands.
#include "core/platform/tray_icon_port.hpp"

namespace tolvane::app {

class NoTrayIcon final : public platform::TrayIconPort {
public:
    bool addIcon(std::u16string_view) override { return false; }
    void attachHandler() override {}
    void removeIcon() override {}
};

}  // namespace tolvane::app
