#pragma once
// The settings window's logic: the bar's opacity with a live preview, saved into the preset
// document that was shown when the window opened, and starting with Windows. One method per
// event of the window; the window itself is a SettingsView.
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"
#include "core/platform/shell_services.hpp"
#include "core/presets/preset_document_store.hpp"
#include "core/settings_window/autostart.hpp"
#include "core/settings_window/settings_window_ports.hpp"

namespace tolvane::settings_window {

// The alphas the window stores. Below the floor the bar can hardly be seen but still takes
// clicks, so the user could no longer find it to undo that.
inline constexpr int kMinOpacity = 30;
inline constexpr int kMaxOpacity = 255;
// Alpha added for each notch of the wheel turned away from the user.
inline constexpr int kOpacityPerNotch = 10;
// The wheel delta of one notch; finer wheels send parts of it.
inline constexpr int kWheelNotch = 120;

// What the problem line says.
inline constexpr char16_t kNoStartupFolder[] = u"找不到启动文件夹，无法设置开机自启";
inline constexpr char16_t kAutostartCreateFailed[] = u"无法创建开机自启的快捷方式";
inline constexpr char16_t kAutostartRemoveFailed[] = u"无法删除开机自启的快捷方式";
inline constexpr char16_t kSaveFailed[] = u"无法保存透明度到预设文件";
inline constexpr char16_t kNoPresetShown[] = u"没有显示中的预设，透明度无处保存";

struct SettingsPorts {
    SettingsView& view;
    SettingsHost& host;
    presets::PresetDocumentStore& store;
    platform::ShellServices& shell;
    platform::FileSystem& files;
};

class SettingsWindowModel {
public:
    SettingsWindowModel(SettingsPorts ports, AutostartIdentity identity);
    SettingsWindowModel(const SettingsWindowModel&) = delete;
    SettingsWindowModel& operator=(const SettingsWindowModel&) = delete;

    // Shows the window with the bar's opacity and whether the program starts with Windows;
    // an open window only comes to the front.
    void open();
    // The opacity box's text changed: the bar previews a value from kMinOpacity to 255; the
    // box keeps what is typed (an emptied box, a value on its way to another) until it is
    // left or saved, which settles it.
    void opacityTextChanged(std::u16string_view text);
    // The opacity box lost the focus: its text becomes the value in use, clamped to
    // kMinOpacity..255 (text with no number keeps the value previewed last), and the bar
    // previews it.
    void opacityBoxLeft();
    // The wheel turned over the opacity box by delta (120 a notch, positive away from the user):
    // kOpacityPerNotch for each whole notch, clamped as typed text is.
    void opacityWheel(int delta);
    // Removes or creates the autostart shortcut; the box then shows whether it exists.
    void autostartClicked();
    // Settles the box as leaving it does, stores the opacity into the document shown at
    // opening and closes the window; when it cannot be stored the window stays open and says so.
    void saveClicked();
    // The window is closing (saved, Escape or its close button): the bar shows the opacity
    // of its document again and goes on following windows.
    void closing();

    [[nodiscard]] bool isOpen() const { return open_; }
    // The alpha the window holds now.
    [[nodiscard]] int opacity() const { return alpha_; }

private:
    void take(long long value);
    void settleTyped();
    void setText(std::u16string_view text);
    void finish();

    SettingsPorts ports_;
    Autostart autostart_;
    bool open_ = false;
    bool writing_ = false;  // the window echoes our own text changes; they are not the user's
    std::optional<ShownOpacity> document_;
    int alpha_ = kMaxOpacity;
    std::optional<std::u16string> typed_;  // the box's text as typed, not settled yet
    int wheelRest_ = 0;                    // part of a notch left over from finer wheels
};

}  // namespace tolvane::settings_window
