#include "win32/viewer/viewer_window.hpp"

#include <chrono>

#include "win32/base/dialog_colors.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kFontHeight = 12;  // pixels at 96 dots per inch: the design's labels are sized for it
// The group box's place in the window; the controls inside are placed relative to it.
constexpr POINT kGroupOrigin{9, 7};

constexpr ControlSpec inGroup(ControlSpec spec) {
    spec.x += kGroupOrigin.x;
    spec.y += kGroupOrigin.y;
    return spec;
}

using enum ControlKind;

// In Z order, top first: the boxes and buttons (also the Tab order), then the labels,
// which draw only their text and so may overlap a neighbour, and the group box last.
constexpr ControlSpec kControls[] = {
    inGroup({NameBox, Edit, L"", 57, 17, 253, 24, ES_READONLY}),
    inGroup({PathBox, Edit, L"", 40, 77, 240, 21, ES_READONLY}),
    inGroup({BrowseButton, Button, L"浏览", 284, 73, 32, 24}),
    inGroup({CommandLineBox, MultiLineEdit, L"", 65, 109, 253, 57, ES_READONLY}),
    {ActivateButton, Button, L"激活", 228, 184, 49, 24},
    {TerminateButton, Button, L"终止", 284, 184, 49, 24},
    inGroup({ProcessIdValue, Label, L"", 57, 42, 48, 24}),
    inGroup({WindowValue, Label, L"", 157, 47, 65, 16}),
    inGroup({HandleCountValue, Label, L"", 275, 48, 35, 15}),
    inGroup({0, Label, L"进程名: ", 8, 20, 48, 16}),
    inGroup({0, Label, L"进程PID:", 8, 42, 46, 24}),
    inGroup({0, Label, L"窗口句柄: ", 98, 42, 56, 24}),
    inGroup({0, Label, L"句柄数: ", 228, 42, 48, 24}),
    inGroup({0, Label, L"路径: ", 7, 77, 48, 24}),
    inGroup({0, Label, L"启动参数: ", 8, 107, 72, 24}),
    {GroupBox, Group, L"基本信息", 9, 7, 328, 175},
};

int controlOf(viewer::ViewerField field) {
    switch (field) {
        case viewer::ViewerField::Name:
            return NameBox;
        case viewer::ViewerField::ProcessId:
            return ProcessIdValue;
        case viewer::ViewerField::Path:
            return PathBox;
        case viewer::ViewerField::Window:
            return WindowValue;
        case viewer::ViewerField::HandleCount:
            return HandleCountValue;
        case viewer::ViewerField::CommandLine:
            return CommandLineBox;
    }
    return 0;
}

}  // namespace

ViewerWindow::~ViewerWindow() { timers_.stop(platform::TimerId::WindowSearch); }

bool ViewerWindow::create() {
    // Made at the system's resolution, then fitted to that of the monitor it stands on.
    // Not clipping its children: the window's face shows through the labels.
    WindowArgs args;
    args.style = kStyle;
    args.dialogKeys = true;
    if (!Window::create({.name = kViewerWindowClass,
                         .icon = ::LoadIconW(nullptr, IDI_APPLICATION),
                         .background = dialogFaceBrush()},
                        args))
        return false;
    const int dpi = windowDpi(handle());
    placeCentred(dpi);
    if (!controls_.create(handle(), kControls, dpi, kFontHeight)) return false;
    return true;
}

void ViewerWindow::placeCentred(int dpi) {
    // A fixed-size tool: the size is that of the design's client area plus whatever
    // frame and caption the system draws, so no control is ever cut off.
    RECT frame{0, 0, scaleToDpi(kClientWidth, dpi), scaleToDpi(kClientHeight, dpi)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(handle(), nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ViewerWindow::show(int showCommand) {
    ::ShowWindow(handle(), showCommand);
    ::UpdateWindow(handle());
}

void ViewerWindow::setFieldText(viewer::ViewerField field, std::u16string_view text) {
    controls_.setText(controlOf(field), toWide(text));
}

void ViewerWindow::setCaption(std::u16string_view caption) { ::SetWindowTextW(handle(), toWide(caption).c_str()); }

void ViewerWindow::startWindowSearch(int periodMs) {
    timers_.start(platform::TimerId::WindowSearch, std::chrono::milliseconds(periodMs), platform::TimerMode::Periodic,
                  [this] {
                      if (viewer_) viewer_->onWindowSearchTick();
                  });
}

void ViewerWindow::stopWindowSearch() { timers_.stop(platform::TimerId::WindowSearch); }

void ViewerWindow::onCommand(int id) {
    if (id == IDCANCEL) {  // Escape closes the viewer, as it would a dialog
        ::DestroyWindow(handle());
        return;
    }
    if (!viewer_) return;
    switch (id) {
        case BrowseButton:
            viewer_->browse();
            break;
        case ActivateButton:
            viewer_->activate();
            break;
        case TerminateButton:
            viewer_->terminate();
            break;
        default:
            break;
    }
}

LRESULT ViewerWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) onCommand(LOWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (auto colors = controls_.colors(message, wParam, lParam)) return *colors;
            break;
        case WM_DPICHANGED: {
            // Moved to a monitor of another resolution: the system suggests the new frame.
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                           suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
            controls_.setDpi(HIWORD(wParam));
            return 0;
        }
        case WM_DESTROY:
            stopWindowSearch();
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return defaultProcedure(message, wParam, lParam);
}

}  // namespace tolvane::win32
