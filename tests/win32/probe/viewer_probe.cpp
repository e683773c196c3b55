// What the end-to-end tests of Pidlens read from Windows, printed as UTF-8 lines:
//   viewer_probe pids NAME        ids of the processes with that executable name
//   viewer_probe window PID       the process's first visible top-level window (decimal, 0 for none)
//   viewer_probe foreground       the foreground window (decimal)
//   viewer_probe viewer PID       the viewer window of that Pidlens process: "caption=TEXT",
//                                 then "ID=TEXT" for every control, then "rect ID LEFT TOP RIGHT BOTTOM"
//                                 in screen pixels, "enabled ID 0|1" for every control and "focus=ID" (0 for
//                                 none); exit code 1 when it has no viewer window
//   viewer_probe close TITLE      asks the top-level window with that title to close; exit code 1 when none
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/text/encoding.hpp"
#include "core/viewer/process_viewer.hpp"
#include "core/viewer/viewed_pid.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/viewer/viewer_window.hpp"

using namespace tolvane;

namespace {

void printLine(const std::u16string& text) {
    std::string utf8 = text::utf16ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

std::u16string textOf(HWND window) {
    // WM_GETTEXT is carried across processes by the system.
    auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    auto copied = ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return win32::fromWide(text);
}

HWND viewerWindowOf(DWORD pid) {
    struct Search {
        DWORD pid;
        HWND found = nullptr;
    } search{pid};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (owner != s->pid || std::wstring_view(name) != win32::kViewerWindowClass) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring command = argc > 1 ? argv[1] : L"";
    DWORD pid = argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : 0;
    if (command == L"pids" && argc > 2) {
        win32::Win32ProcessQueries queries;
        for (const auto& entry : queries.listProcesses())
            if (entry.exeName == win32::fromWide(argv[2]))
                printLine(viewer::decimalText(platform::toInteger(entry.id)));
        return 0;
    }
    if (command == L"window" && argc > 2) {
        win32::Win32Desktop desktop;
        printLine(viewer::windowText(desktop.findMainWindow(platform::ProcessId{pid})));
        return 0;
    }
    if (command == L"foreground") {
        printLine(viewer::windowText(win32::toWindowId(::GetForegroundWindow())));
        return 0;
    }
    if (command == L"viewer" && argc > 2) {
        HWND window = viewerWindowOf(pid);
        if (!window) return 1;
        printLine(u"caption=" + textOf(window));
        std::vector<HWND> children;
        ::EnumChildWindows(
            window,
            [](HWND child, LPARAM param) CALLBACK -> BOOL {
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&children));
        for (HWND child : children) printLine(viewer::decimalText(::GetDlgCtrlID(child)) + u"=" + textOf(child));
        for (HWND child : children) {
            RECT r{};
            ::GetWindowRect(child, &r);
            std::u16string line = u"rect " + viewer::decimalText(::GetDlgCtrlID(child));
            for (long v : {r.left, r.top, r.right, r.bottom}) line += u" " + viewer::decimalText(v);
            printLine(line);
        }
        for (HWND child : children)
            printLine(u"enabled " + viewer::decimalText(::GetDlgCtrlID(child)) +
                      (::IsWindowEnabled(child) ? u" 1" : u" 0"));
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        const bool read = ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread);
        printLine(u"focus=" + viewer::decimalText(read && thread.hwndFocus ? ::GetDlgCtrlID(thread.hwndFocus) : 0));
        return 0;
    }
    if (command == L"close" && argc > 2) {
        HWND window = ::FindWindowW(nullptr, argv[2]);
        return window && ::PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    std::fputs("usage: viewer_probe pids NAME | window PID | foreground | viewer PID | close TITLE\n", stderr);
    return 2;
}
