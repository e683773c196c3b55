#include "win32/settings_window/settings_window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "win32/base/dialog_colors.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/keyboard_return.hpp"
#include "win32/base/owner_placement.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;  // a dialog's frame, without a caption icon
constexpr int kFontHeight = 12;                  // pixels at 96 dots per inch: the layout is sized for it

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

std::u16string textOf(HWND control) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return fromWide(text);
}

}  // namespace

bool SettingsWindow::create() {
    WindowArgs args;
    args.title = kSettingsWindowTitle;
    args.style = kStyle;
    args.exStyle = kExStyle;
    args.parent = owner_;
    args.dialogKeys = true;
    if (!Window::create({.name = kSettingsWindowClass, .background = dialogFaceBrush()}, args)) return false;
    const int dpi = windowDpi(handle());
    fitToDpi(dpi);
    focus_.set(nullptr);
    if (!controls_.create(handle(), kControls, dpi, kFontHeight)) return false;
    return ::SetWindowSubclass(controls_.control(OpacityBox), &wheelToParent, kWheelSubclass, 0) != FALSE;
}

void SettingsWindow::fitToDpi(int dpi) {
    fitClientToDpi(handle(), {kClientWidth, kClientHeight}, kStyle, kExStyle, dpi);
}

void SettingsWindow::show(const settings_window::SettingsStart& start) {
    if (!handle()) {
        keyboard_.remember();
        if (!create()) {
            destroy();
            return;
        }
        // Aside from the bar whose opacity it previews.
        placeBesideOwner(handle(), owner_, BesideOwner::WhenCovering);
    }
    HWND box = controls_.control(OpacityBox);
    controls_.setText(OpacityBox, start.opacity ? std::to_wstring(*start.opacity) : std::wstring());
    ::EnableWindow(box, start.opacity.has_value());
    ::EnableWindow(controls_.control(SaveButton), start.opacity.has_value());
    setAutostartChecked(start.autostartChecked);
    showProblem({});

    ::ShowWindow(handle(), SW_SHOW);
    ::UpdateWindow(handle());
    focus_.set(start.opacity ? box : controls_.control(AutostartBox));
    if (focus_.get() == box) ::SendMessageW(box, EM_SETSEL, 0, -1);
    bringToFront();
}

void SettingsWindow::bringToFront() {
    if (!handle()) return;
    if (::IsIconic(handle())) ::ShowWindow(handle(), SW_RESTORE);
    ::SetForegroundWindow(handle());
    focus_.giveBack(handle());
}

void SettingsWindow::close() {
    if (!handle()) return;
    ::DestroyWindow(handle());
    keyboard_.giveBack();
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
        case IDCANCEL:  // Escape closes without saving, as the close button does
            close();
            return;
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

LRESULT SettingsWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (std::optional<LRESULT> answered = controls_.answer(message, wParam, lParam)) {
        return *answered;
    }
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            onWheel(wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            if (!focus_.activated(handle(), wParam)) break;
            return 0;
        case WM_CLOSE:  // the close button: as Escape
            close();
            return 0;
        case WM_DESTROY:
            // Saved, Escape, the close button, or the bar going away.
            if (model_) model_->closing();
            return 0;
        default:
            break;
    }
    return defaultProcedure(message, wParam, lParam);
}

}  // namespace tolvane::win32
