#include "win32/viewer/viewer_window.hpp"

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

constexpr UINT_PTR kWindowSearchTimer = 1;
constexpr int kDesignDpi = 96;
constexpr int kFontHeight = 12;  // pixels at the design's dots per inch
// The group box's place in the window; the controls inside are placed relative to it.
constexpr POINT kGroupOrigin{9, 7};

enum class Kind { Label, Value, Box, MultiLineBox, Button, Group };

struct ControlLayout {
    int id;  // 0 for the fixed labels
    Kind kind;
    const wchar_t* text;
    int x, y, width, height;
    bool inGroup;
};

// In Z order, top first: the boxes and buttons (also the Tab order), then the labels,
// which draw only their text and so may overlap a neighbour, and the group box last.
constexpr ControlLayout kControls[] = {
    {NameBox, Kind::Box, L"", 57, 17, 253, 24, true},
    {PathBox, Kind::Box, L"", 40, 77, 240, 21, true},
    {BrowseButton, Kind::Button, L"浏览", 284, 73, 32, 24, true},
    {CommandLineBox, Kind::MultiLineBox, L"", 65, 109, 253, 57, true},
    {ActivateButton, Kind::Button, L"激活", 228, 184, 49, 24, false},
    {TerminateButton, Kind::Button, L"终止", 284, 184, 49, 24, false},
    {ProcessIdValue, Kind::Value, L"", 57, 42, 48, 24, true},
    {WindowValue, Kind::Value, L"", 157, 47, 65, 16, true},
    {HandleCountValue, Kind::Value, L"", 275, 48, 35, 15, true},
    {0, Kind::Label, L"进程名: ", 8, 20, 48, 16, true},
    {0, Kind::Label, L"进程PID:", 8, 42, 46, 24, true},
    {0, Kind::Label, L"窗口句柄: ", 98, 42, 56, 24, true},
    {0, Kind::Label, L"句柄数: ", 228, 42, 48, 24, true},
    {0, Kind::Label, L"路径: ", 7, 77, 48, 24, true},
    {0, Kind::Label, L"启动参数: ", 8, 107, 72, 24, true},
    // Below every sibling and clipped by them, so it never paints over them.
    {GroupBox, Kind::Group, L"基本信息", 9, 7, 328, 175, false},
};

const wchar_t* classOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
        case Kind::Value:
            return L"STATIC";
        case Kind::Box:
        case Kind::MultiLineBox:
            return L"EDIT";
        case Kind::Button:
        case Kind::Group:
            return L"BUTTON";
    }
    return L"STATIC";
}

DWORD styleOf(Kind kind) {
    DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        case Kind::Label:
        case Kind::Value:
            // Single line, vertically centred in its box, so labels and values of different heights
            // line up. Not clipped by siblings: two overlapping labels both show their text.
            return WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX;
        case Kind::Box:
            return common | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
        case Kind::MultiLineBox:
            return common | WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_MULTILINE |
                   ES_AUTOVSCROLL;  // bar hidden until needed
        case Kind::Button:
            return common | WS_TABSTOP | BS_PUSHBUTTON;
        case Kind::Group:
            return common | BS_GROUPBOX;
    }
    return common;
}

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

bool isBox(int id) { return id == NameBox || id == PathBox || id == CommandLineBox; }

bool isValue(int id) { return id == ProcessIdValue || id == WindowValue || id == HandleCountValue; }

}  // namespace

bool ViewerWindow::create() {
    if (WindowDc screen(nullptr); screen) dpi_ = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    if (dpi_ <= 0) dpi_ = kDesignDpi;

    // A fixed-size tool: the size is that of the design's client area plus whatever
    // frame and caption the system draws, so no control is ever cut off.
    // Not clipping its children: the window's face shows through the labels.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, ::MulDiv(kClientWidth, dpi_, kDesignDpi), ::MulDiv(kClientHeight, dpi_, kDesignDpi)};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int x = work.left + (work.right - work.left - width) / 2;
    int y = work.top + (work.bottom - work.top - height) / 2;

    WindowArgs args;
    args.style = style;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    args.dialogKeys = true;
    if (!Window::create({.name = kViewerWindowClass,
                         .icon = ::LoadIconW(nullptr, IDI_APPLICATION),
                         .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                        args))
        return false;
    createControls();
    return true;
}

void ViewerWindow::createControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW face{};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) face = metrics.lfMessageFont;
    face.lfHeight = -::MulDiv(kFontHeight, dpi_, kDesignDpi);  // the design's labels are sized for this height
    face.lfWidth = 0;
    font_.reset(::CreateFontIndirectW(&face));

    auto scale = [this](int value) { return ::MulDiv(value, dpi_, kDesignDpi); };
    for (const ControlLayout& layout : kControls) {
        int x = layout.x + (layout.inGroup ? kGroupOrigin.x : 0);
        int y = layout.y + (layout.inGroup ? kGroupOrigin.y : 0);
        DWORD exStyle = (layout.kind == Kind::Box || layout.kind == Kind::MultiLineBox) ? WS_EX_CLIENTEDGE : 0;
        HWND control = ::CreateWindowExW(exStyle, classOf(layout.kind), layout.text, styleOf(layout.kind), scale(x),
                                         scale(y), scale(layout.width), scale(layout.height), handle(),
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)),
                                         ::GetModuleHandleW(nullptr), nullptr);
        if (!control) continue;
        if (font_) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (layout.kind == Kind::Group)
            ::SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (HWND box = ::GetDlgItem(handle(), CommandLineBox)) fitScrollBar(box);
}

void ViewerWindow::fitScrollBar(HWND box) {
    // The scroll bar shows only when the text has more lines than the box holds.
    ::ShowScrollBar(box, SB_VERT, FALSE);
    auto lines = ::SendMessageW(box, EM_GETLINECOUNT, 0, 0);
    RECT area{};
    ::SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    TEXTMETRICW metrics{};
    if (WindowDc dc(box); dc) {
        Selection font(dc.get(), font_ ? static_cast<HGDIOBJ>(font_.get()) : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextMetricsW(dc.get(), &metrics);
    }
    if (metrics.tmHeight > 0 && lines * metrics.tmHeight > area.bottom - area.top) ::ShowScrollBar(box, SB_VERT, TRUE);
}

void ViewerWindow::show(int showCommand) {
    ::ShowWindow(handle(), showCommand);
    ::UpdateWindow(handle());
}

void ViewerWindow::setFieldText(viewer::ViewerField field, std::u16string_view text) {
    int id = controlOf(field);
    HWND control = ::GetDlgItem(handle(), id);
    ::SetWindowTextW(control, toWide(text).c_str());
    if (isValue(id)) {
        // A label draws no background, so the window repaints the place of the old text first.
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        ::RedrawWindow(handle(), &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (id == CommandLineBox) fitScrollBar(control);
}

void ViewerWindow::setCaption(std::u16string_view caption) { ::SetWindowTextW(handle(), toWide(caption).c_str()); }

void ViewerWindow::startWindowSearch(int periodMs) {
    ::SetTimer(handle(), kWindowSearchTimer, static_cast<UINT>(periodMs), nullptr);
}

void ViewerWindow::stopWindowSearch() { ::KillTimer(handle(), kWindowSearchTimer); }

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
        case WM_TIMER:
            if (wParam == kWindowSearchTimer && viewer_) viewer_->onWindowSearchTick();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (!isBox(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
                // Labels and the group box are transparent: they draw their text only.
                ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
                return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
            }
            break;
        case WM_DESTROY:
            ::KillTimer(handle(), kWindowSearchTimer);
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return defaultProcedure(message, wParam, lParam);
}

}  // namespace tolvane::win32
