#include "win32/viewer/viewer_window.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/viewer/viewer_placement.hpp"
#include "win32/base/label_names.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/viewer/read_only_boxes.hpp"

namespace tolvane::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kFontHeight = 12;  // pixels at 96 dots per inch: the layout is sized for it

// The layout at 96 dots per inch. Inside the group one column of labels and one of fields;
// every field and button is one row high, and the fields end at one right edge.
constexpr POINT kGroupOrigin{9, 7};
constexpr int kGroupWidth = ViewerWindow::kClientWidth - 2 * kGroupOrigin.x;
constexpr int kGroupHeight = 178;
constexpr int kRow = 23;  // height of a field, a button and a label beside them
constexpr int kLabelX = 10;
constexpr int kLabelWidth = 58;
constexpr int kFieldX = 72;
constexpr int kFieldRight = kGroupWidth - 12;
constexpr int kFieldWidth = kFieldRight - kFieldX;
constexpr int kBrowseWidth = 48;
constexpr int kRowY[] = {20, 49, 78, 107};
constexpr int kCommandLineHeight = 60;
constexpr int kButtonWidth = 64;
constexpr int kButtonGap = 6;
constexpr int kBottomY = kGroupOrigin.y + kGroupHeight + 8;
constexpr int kTerminateX = ViewerWindow::kClientWidth - kGroupOrigin.x - kButtonWidth;
constexpr int kActivateX = kTerminateX - kButtonGap - kButtonWidth;
// Wide enough for seven digits, ids of the millions that Windows hands out.
constexpr int kNumberWidth = 56;
constexpr int kWindowNumberWidth = 80;  // ten digits: the low 32 bits of a window handle

static_assert(kGroupOrigin.y + kGroupHeight <= kBottomY && kBottomY + kRow < ViewerWindow::kClientHeight);
static_assert(kRowY[3] + kCommandLineHeight < kGroupHeight);

constexpr ControlEntry inGroup(ControlEntry entry) { return movedBy(entry, kGroupOrigin); }

using enum ControlKind;

// In Z order, top first: the boxes and buttons (also the Tab order), then the labels,
// which draw only their text and so may overlap a neighbour, and the group box last.
constexpr ControlEntry kControls[] = {
    inGroup({NameBox, Edit, L"", kFieldX, kRowY[0], kFieldWidth, kRow, ES_READONLY}),
    inGroup({PathBox, Edit, L"", kFieldX, kRowY[2], kFieldWidth - kBrowseWidth - 4, kRow, ES_READONLY}),
    inGroup({BrowseButton, Button, L"浏览", kFieldRight - kBrowseWidth, kRowY[2], kBrowseWidth, kRow}),
    inGroup({CommandLineBox, MultiLineEdit, L"", kFieldX, kRowY[3], kFieldWidth, kCommandLineHeight, ES_READONLY}),
    {ActivateButton, Button, L"激活", kActivateX, kBottomY, kButtonWidth, kRow},
    {TerminateButton, Button, L"终止", kTerminateX, kBottomY, kButtonWidth, kRow},
    inGroup({ProcessIdValue, Label, L"", kFieldX, kRowY[1], kNumberWidth, kRow}),
    inGroup({0, Label, L"窗口句柄: ", 136, kRowY[1], 58, kRow}),
    inGroup({WindowValue, Label, L"", 198, kRowY[1], kWindowNumberWidth, kRow}),
    inGroup({0, Label, L"句柄数: ", kFieldRight - kNumberWidth - 48, kRowY[1], 46, kRow}),
    inGroup({HandleCountValue, Label, L"", kFieldRight - kNumberWidth, kRowY[1], kNumberWidth, kRow}),
    inGroup({0, Label, L"进程名: ", kLabelX, kRowY[0], kLabelWidth, kRow}),
    inGroup({0, Label, L"进程PID: ", kLabelX, kRowY[1], kLabelWidth, kRow}),
    inGroup({0, Label, L"路径: ", kLabelX, kRowY[2], kLabelWidth, kRow}),
    inGroup({0, Label, L"启动参数: ", kLabelX, kRowY[3], kLabelWidth, kRow}),
    {StatusLine, Label, L"", kGroupOrigin.x, kBottomY, kActivateX - 8 - kGroupOrigin.x, kRow, SS_ENDELLIPSIS},
    {GroupBox, Group, L"基本信息", kGroupOrigin.x, kGroupOrigin.y, kGroupWidth, kGroupHeight},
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

int controlOf(viewer::ViewerAction action) {
    switch (action) {
        case viewer::ViewerAction::Browse:
            return BrowseButton;
        case viewer::ViewerAction::Activate:
            return ActivateButton;
        case viewer::ViewerAction::Terminate:
            return TerminateButton;
    }
    return 0;
}

HICON programIcon(int size) {
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kViewerIconResource),
                                           IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// Top-left corners of the other viewer windows on the screen, of this program or another copy.
std::vector<platform::Point> otherViewers(HWND self) {
    struct Search {
        HWND self;
        std::vector<platform::Point> corners;
    } search{self, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            if (window == s->self || !::IsWindowVisible(window) || ::IsIconic(window) ||
                !::GetClassNameW(window, name, 64) || std::wstring_view(name) != kViewerWindowClass)
                return TRUE;
            RECT r{};
            if (::GetWindowRect(window, &r)) s->corners.push_back({r.left, r.top});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.corners;
}

platform::Rect rectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

bool ViewerWindow::create() {
    // Made at the system's resolution, then fitted to that of the monitor it stands on.
    // Not clipping its children: the window's face shows through the labels.
    HICON classIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kViewerIconResource));
    if (!createDialog({.className = kViewerWindowClass,
                       .style = kStyle,
                       .exStyle = 0,
                       .icon = classIcon ? classIcon : ::LoadIconW(nullptr, IDI_APPLICATION),
                       .clientAt96 = {kClientWidth, kClientHeight},
                       .controls = kControls,
                       .fontHeightAt96 = kFontHeight,
                       .returnKeyboard = false}))
        return false;
    setIcons(controls_.dpi());
    for (const int box : {NameBox, PathBox, CommandLineBox})
        if (!nameByLabelBeside(controls_.control(box))) return false;
    return letDialogKeysLeave(controls_.control(CommandLineBox)) && ellipsizePathWhileIdle(controls_.control(PathBox));
}

void ViewerWindow::setIcons(int dpi) {
    // Drawn at the sizes this resolution asks for; the class icon stands in where the program has none.
    // The window lets go of the old icons before they are destroyed.
    Icon big(programIcon(scaleToDpi(32, dpi)));
    Icon small(programIcon(scaleToDpi(16, dpi)));
    if (big) ::SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    if (small) ::SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    if (big) bigIcon_ = std::move(big);
    if (small) smallIcon_ = std::move(small);
}

void ViewerWindow::place(platform::WindowId beside) {
    RECT own{};
    ::GetWindowRect(handle(), &own);
    POINT client{0, 0};
    ::ClientToScreen(handle(), &client);

    viewer::ViewerPlacement placement;
    placement.width = own.right - own.left;
    placement.height = own.bottom - own.top;
    placement.step = std::max<int>(client.y - own.top, 1);  // frame and caption: the next viewer's caption shows
    placement.gap = scaleToDpi(8, windowDpi(handle()));
    placement.others = otherViewers(handle());

    HMONITOR monitor = ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    HWND window = toHwnd(beside);
    RECT target{};
    if (window && ::IsWindowVisible(window) && !::IsIconic(window) && ::GetWindowRect(window, &target)) {
        placement.beside = rectOf(target);
        monitor = ::MonitorFromRect(&target, MONITOR_DEFAULTTONEAREST);
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    placement.workArea = rectOf(info.rcWork);

    const platform::Point corner = viewer::placeViewer(placement);
    ::SetWindowPos(handle(), nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ViewerWindow::show(int showCommand) {
    // Shown without being activated, the window still starts with its first control chosen.
    showDialog(showCommand, nullptr);
}

void ViewerWindow::setFieldText(viewer::ViewerField field, std::u16string_view text) {
    controls_.setText(controlOf(field), toWide(text));
}

void ViewerWindow::setCaption(std::u16string_view caption) { ::SetWindowTextW(handle(), toWide(caption).c_str()); }

void ViewerWindow::setStatus(std::u16string_view text) { controls_.setText(StatusLine, toWide(text)); }

void ViewerWindow::setActionEnabled(viewer::ViewerAction action, bool enabled) {
    HWND button = controls_.control(controlOf(action));
    if (!button) return;
    if (!enabled && ::GetFocus() == button) {
        // A disabled button keeps no keyboard focus: it moves on to the next control that takes it.
        HWND next = ::GetNextDlgTabItem(handle(), button, FALSE);
        ::SetFocus(next && next != button ? next : handle());
    }
    if (!enabled) focus_.forget(button);
    ::EnableWindow(button, enabled ? TRUE : FALSE);
}

bool ViewerWindow::confirm(std::u16string_view question, std::u16string_view caption) {
    // No is chosen beforehand: an Enter pressed on the way never ends a process.
    return ::MessageBoxW(handle(), toWide(question).c_str(), toWide(caption).c_str(),
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ViewerWindow::onCommand(int id) {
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

std::optional<LRESULT> ViewerWindow::onDialogMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return std::nullopt;
    if (HIWORD(wParam) == BN_CLICKED) onCommand(LOWORD(wParam));
    return 0;
}

}  // namespace tolvane::win32
