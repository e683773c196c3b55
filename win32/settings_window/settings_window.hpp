#pragma once
// The bar's "设置" window: the opacity of the bar, starting with Windows, and the save
// button. Owned by the bar, not modal; the logic lives in settings_window::SettingsWindowModel,
// which makes the window again each time it opens.
#include <windows.h>

#include "core/settings_window/settings_window_model.hpp"
#include "win32/base/dialog_window.hpp"

namespace tolvane::win32 {

inline constexpr wchar_t kSettingsWindowClass[] = L"TolvaneSettingsWindow";
inline constexpr wchar_t kSettingsWindowTitle[] = L"设置";
enum SettingsControlId : int {
    OpacityBox = 101,
    AutostartBox = 102,
    SaveButton = 103,
    SettingsProblemLine = 104,
    OpacityLabel = 105,
    WindowGroup = 106,
};

class SettingsWindow final : public settings_window::SettingsView, public DialogWindow<SettingsWindow> {
public:
    // The window stands above owner (the bar) and goes with it.
    explicit SettingsWindow(HWND owner = nullptr) : DialogWindow(owner) {}

    void setOwner(HWND owner) { owner_ = owner; }
    // Events go to this model from now on.
    void bind(settings_window::SettingsWindowModel* model) { model_ = model; }

    void show(const settings_window::SettingsStart& start) override;
    void setOpacityText(std::u16string_view text) override;
    void setAutostartChecked(bool checked) override;
    void showProblem(std::u16string_view text) override;
    void bringToFront() override { DialogWindow::bringToFront(); }
    void close() override { DialogWindow::close(); }

    // Client area the controls need, at 96 dots per inch.
    static constexpr int kClientWidth = 424;
    static constexpr int kClientHeight = 128;

private:
    friend class DialogWindow<SettingsWindow>;
    [[nodiscard]] bool create();
    std::optional<LRESULT> onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onDestroying();
    void onCommand(int id, int code);
    void onWheel(WPARAM wParam, LPARAM lParam);

    settings_window::SettingsWindowModel* model_ = nullptr;
};

}  // namespace tolvane::win32
