#pragma once
// Ports whose subsystems are not built yet: the tray icon and preset loading.
// They keep the start-up sequence whole; each is replaced when its subsystem lands.
#include "core/platform/tray_icon_port.hpp"
#include "core/shell/preset_loading.hpp"

namespace tolvane::app {

class NoTrayIcon final : public platform::TrayIconPort {
public:
    bool addIcon(std::u16string_view) override { return false; }
    void attachHandler() override {}
    void removeIcon() override {}
};

class NoPresetLoading final : public shell::PresetLoading {
public:
    bool loadPreset(std::u16string_view, std::u16string_view, std::u16string_view) override { return false; }
};

}  // namespace tolvane::app
