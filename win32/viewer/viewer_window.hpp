#pragma once
// Pidlens's one window: the "基本信息" group with the gathered values, a status line, and
// the browse, activate and terminate buttons. The window logic lives in viewer::ProcessViewer.
#include <windows.h>

#include "core/viewer/process_viewer.hpp"
#include "win32/base/dialog_window.hpp"
#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

// Window class of the viewer, and the control ids other programs may look children up by.
inline constexpr wchar_t kViewerWindowClass[] = L"PidlensViewerWindow";
enum ViewerControlId : int {
    NameBox = 101,
    ProcessIdValue = 102,
    WindowValue = 103,
    HandleCountValue = 104,
    PathBox = 105,
    CommandLineBox = 106,
    StatusLine = 107,
    BrowseButton = 201,
    ActivateButton = 202,
    TerminateButton = 203,
    GroupBox = 300,
};
// The program's icon among the resources of the executable that shows the window.
inline constexpr int kViewerIconResource = 1;

class ViewerWindow final : public viewer::ViewerView, public DialogWindow<ViewerWindow> {
public:
    ViewerWindow() = default;

    // Creates the window and its controls, hidden, sized for the resolution of the screen;
    // false when it cannot be made.
    [[nodiscard]] bool create();
    // Buttons go to this viewer from now on.
    void bind(viewer::ProcessViewer* viewer) { viewer_ = viewer; }
    // Shows the window; the first control takes the keyboard focus.
    void show(int showCommand);

    void setFieldText(viewer::ViewerField field, std::u16string_view text) override;
    void setCaption(std::u16string_view caption) override;
    void setStatus(std::u16string_view text) override;
    void setActionEnabled(viewer::ViewerAction action, bool enabled) override;
    void place(platform::WindowId beside) override;
    bool confirm(std::u16string_view question, std::u16string_view caption) override;

    // Client area the controls need, at 96 dots per inch.
    static constexpr int kClientWidth = 420;
    static constexpr int kClientHeight = 225;

private:
    friend class DialogWindow<ViewerWindow>;
    std::optional<LRESULT> onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onDpiChanged(int dpi) { setIcons(dpi); }
    void onDestroying() { ::PostQuitMessage(0); }
    void setIcons(int dpi);
    void onCommand(int id);

    viewer::ProcessViewer* viewer_ = nullptr;
    Icon bigIcon_;
    Icon smallIcon_;
};

}  // namespace tolvane::win32
