#include "win32/settings_window/settings_window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "win32/base/label_names.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr int kFontHeight = 12;  // pixels at 96 dots per inch: the layout is sized for it

// The layout at 96 dots per inch, 8 pixels in from the window's edges; the label and the box
// stand in the group, 8 pixels in from its left and 16 below its top.
constexpr int kMargin = 8;
constexpr POINT kGroupOrigin{kMargin, 8};
constexpr int kGroupWidth = SettingsWindow::kClientWidth - 2 * kMargin;
constexpr int kGroupHeight = 48;

constexpr ControlEntry inGroup(ControlEntry entry) { return movedBy(entry, kGroupOrigin); }

using enum ControlKind;

// Tab order first (box, check box, button), then the labels and the group, which take no focus.
constexpr ControlEntry kControls[] = {
    inGroup({OpacityBox, Edit, L"", 98, 16, 48, 24, ES_NUMBER}),
    // Below the group, in line with the label in it.
    {AutostartBox, CheckBox, L"开机自启", kGroupOrigin.x + 8, 64, 80, 24},
    // Right edge in line with the group's.
    {SaveButton, DefaultButton, L"保存", kGroupOrigin.x + kGroupWidth - 64, 88, 64, 32},
    inGroup({OpacityLabel, Label, L"透明度(0-255):", 8, 16, 88, 24}),
    {SettingsProblemLine, Label, L"", kGroupOrigin.x + 8, 92, kGroupWidth - 64 - 8 - 8, 24, SS_ENDELLIPSIS},
    {WindowGroup, Group, L"窗口", kGroupOrigin.x, kGroupOrigin.y, kGroupWidth, kGroupHeight},
};

static_assert(88 + 32 + kMargin <= SettingsWindow::kClientHeight);

constexpr UINT_PTR kWheelSubclass = 1;

// The edit box hands the wheel to the window, which knows what the wheel over the box means.
LRESULT CALLBACK wheelToParent(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(box, &wheelToParent, kWheelSubclass);
    if (message == WM_MOUSEWHEEL) return ::SendMessageW(::GetParent(box), message, wParam, lParam);
    return ::DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

bool SettingsWindow::create() {
    if (!createDialog({.className = kSettingsWindowClass,
                       .title = kSettingsWindowTitle,
                       .clientAt96 = {kClientWidth, kClientHeight},
                       .controls = kControls,
                       .fontHeightAt96 = kFontHeight}))
        return false;
    return nameByLabelBeside(controls_.control(OpacityBox)) &&
           ::SetWindowSubclass(controls_.control(OpacityBox), &wheelToParent, kWheelSubclass, 0) != FALSE;
}

void SettingsWindow::show(const settings_window::SettingsStart& start) {
    if (!handle()) {
        if (!create()) {
            destroy();
            return;
        }
        // Aside from the bar whose opacity it previews.
        placeByOwner(OwnerPlace::BesideWhenCovering);
    }
    HWND box = controls_.control(OpacityBox);
    controls_.setText(OpacityBox, start.opacity ? std::to_wstring(*start.opacity) : std::wstring());
    ::EnableWindow(box, start.opacity.has_value());
    ::EnableWindow(controls_.control(SaveButton), start.opacity.has_value());
    setAutostartChecked(start.autostartChecked);
    showProblem({});

    showDialog(SW_SHOW, start.opacity ? box : controls_.control(AutostartBox));
    if (focus_.get() == box) ::SendMessageW(box, EM_SETSEL, 0, -1);
    bringToFront();
}

void SettingsWindow::setOpacityText(std::u16string_view text) {
    HWND box = controls_.control(OpacityBox);
    if (!box) return;
    controls_.setText(OpacityBox, toWide(text));
    // Typing goes on after the value the window put there.
    const auto end = static_cast<WPARAM>(text.size());
    ::SendMessageW(box, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void SettingsWindow::setAutostartChecked(bool checked) {
    if (HWND box = controls_.control(AutostartBox))
        ::SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SettingsWindow::showProblem(std::u16string_view text) { controls_.setText(SettingsProblemLine, toWide(text)); }

void SettingsWindow::onCommand(int id, int code) {
    switch (id) {
        case IDOK:  // Enter saves, as in a dialog
        case SaveButton:
            if (code == BN_CLICKED && model_) model_->saveClicked();
            return;
        case AutostartBox:
            if (code == BN_CLICKED && model_) model_->autostartClicked();
            return;
        case OpacityBox:
            if (code == EN_CHANGE && model_) model_->opacityTextChanged(textOf(controls_.control(OpacityBox)));
            if (code == EN_KILLFOCUS && model_) model_->opacityBoxLeft();
            return;
        default:
            return;
    }
}

void SettingsWindow::onWheel(WPARAM wParam, LPARAM lParam) {
    // Only over the box: the system sends the wheel to the focused control, wherever the mouse is.
    HWND box = controls_.control(OpacityBox);
    RECT place{};
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (!box || !::IsWindowEnabled(box) || !::GetWindowRect(box, &place) || !::PtInRect(&place, at)) return;
    if (model_) model_->opacityWheel(GET_WHEEL_DELTA_WPARAM(wParam));
}

std::optional<LRESULT> SettingsWindow::onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            onWheel(wParam, lParam);
            return 0;
        default:
            return std::nullopt;
    }
}

void SettingsWindow::onDestroying() {
    // Saved, Escape, the close button, or the bar going away.
    if (model_) model_->closing();
}

}  // namespace tolvane::win32
