#pragma once
// Pidlens's one window: the "基本信息" group with the gathered values and the browse,
// activate and terminate buttons. The window logic lives in viewer::ProcessViewer.
#include <windows.h>

#include "core/platform/timers.hpp"
#include "core/viewer/process_viewer.hpp"
#include "win32/base/control_table.hpp"
#include "win32/base/window.hpp"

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
    BrowseButton = 201,
    ActivateButton = 202,
    TerminateButton = 203,
    GroupBox = 300,
};

class ViewerWindow final : public viewer::ViewerView, public Window<ViewerWindow> {
public:
    // The window search runs on timers.
    explicit ViewerWindow(platform::Timers& timers) : timers_(timers) {}
    // Stops the window search, whose handler points at this object.
    ~ViewerWindow() override;

    // Creates the window and its controls, hidden; false when it cannot be made.
    [[nodiscard]] bool create();
    // Buttons and the window-search timer go to this viewer from now on.
    void bind(viewer::ProcessViewer* viewer) { viewer_ = viewer; }
    void show(int showCommand);

    void setFieldText(viewer::ViewerField field, std::u16string_view text) override;
    void setCaption(std::u16string_view caption) override;
    void startWindowSearch(int periodMs) override;
    void stopWindowSearch() override;

    // Client area the design's controls need, at 96 dots per inch.
    static constexpr int kClientWidth = 345;
    static constexpr int kClientHeight = 215;

private:
    friend class Window<ViewerWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void placeCentred(int dpi);
    void onCommand(int id);

    platform::Timers& timers_;
    ControlSet controls_;
    viewer::ProcessViewer* viewer_ = nullptr;
};

}  // namespace tolvane::win32
