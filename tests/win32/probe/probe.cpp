// A small Windows program the end-to-end tests run under Wine to look at things
// only Windows can read, printing UTF-8 on standard output:
//   probe lnk PATH        the shortcut's target path and arguments, one per line
//   probe sleep SECONDS   waits, owning no window (stands in for an unrelated program)
//   probe windows EXE     the visible top-level windows of processes with that executable
//                         name: "class|title|left,top,width,height", then their children's
//                         texts indented by a tab (line breaks in texts written as "\n")
//   probe move EXE L T W H  moves and sizes the first visible top-level window of EXE
//   probe front EXE       brings the first visible top-level window of EXE to the front
//   probe style EXE       that window's extended style (hexadecimal) and its layered alpha
//                         (-1 when it has none), on two lines
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/procutil/instances.hpp"
#include "core/text/encoding.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/procutil/win32_process_queries.hpp"
#include "win32/procutil/win32_shell_services.hpp"

using namespace tolvane;

namespace {

void printLine(const std::u16string& text) {
    std::string utf8 = text::utf16ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// The window's text on one line: line breaks are written as "\n".
std::u16string textOf(HWND window) {
    // WM_GETTEXT rather than GetWindowText: only the message reads another program's edit controls.
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &copied);
    const int length = static_cast<int>(copied);
    std::u16string text;
    for (wchar_t c : std::wstring_view(buffer, length > 0 ? length : 0)) {
        if (c == L'\r') continue;
        if (c == L'\n')
            text += u"\\n";
        else
            text += static_cast<char16_t>(c);
    }
    return text;
}

std::u16string classOf(HWND window) {
    wchar_t buffer[256] = {};
    const int length = ::GetClassNameW(window, buffer, 256);
    return win32::fromWide(std::wstring_view(buffer, length > 0 ? length : 0));
}

std::u16string number(long value) { return text::utf8ToUtf16(std::to_string(value)); }

int listWindows(const std::u16string& exeName) {
    struct Search {
        std::u16string exeName;
        win32::Win32Desktop desktop;
        win32::Win32ProcessQueries processes;
    } search{exeName, {}, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!::IsWindowVisible(window)) return TRUE;
            const auto id = platform::WindowId{reinterpret_cast<std::uintptr_t>(window)};
            if (procutil::windowProcessName(s->desktop, s->processes, id) != s->exeName) return TRUE;
            RECT r{};
            ::GetWindowRect(window, &r);
            printLine(classOf(window) + u"|" + textOf(window) + u"|" + number(r.left) + u"," + number(r.top) + u"," +
                      number(r.right - r.left) + u"," + number(r.bottom - r.top));
            ::EnumChildWindows(
                window,
                [](HWND child, LPARAM) CALLBACK -> BOOL {
                    if (std::u16string text = textOf(child); !text.empty()) printLine(u"\t" + text);
                    return TRUE;
                },
                0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return 0;
}

HWND firstWindowOf(const std::u16string& exeName) {
    win32::Win32Desktop desktop;
    win32::Win32ProcessQueries processes;
    for (const auto& process : processes.listProcesses()) {
        if (process.exeName != exeName) continue;
        if (auto window = desktop.findMainWindow(process.id); window != platform::WindowId::None)
            return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(platform::toInteger(window)));
    }
    return nullptr;
}

int moveWindow(const std::u16string& exeName, wchar_t** place) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    return ::MoveWindow(window, _wtoi(place[0]), _wtoi(place[1]), _wtoi(place[2]), _wtoi(place[3]), TRUE) ? 0 : 1;
}

int bringToFront(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    return ::SetForegroundWindow(window) ? 0 : 1;
}

int printStyle(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    char line[64];
    std::snprintf(line, sizeof line, "%lx\n", static_cast<unsigned long>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    std::fputs(line, stdout);
    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layered = ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA);
    std::snprintf(line, sizeof line, "%d\n", layered ? static_cast<int>(alpha) : -1);
    std::fputs(line, stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: probe lnk PATH | probe sleep SECONDS | probe windows EXE\n", stderr);
        return 2;
    }
    std::wstring command = argv[1];
    if (command == L"lnk") {
        win32::ShortcutContents contents;
        if (!win32::readShortcut(win32::fromWide(argv[2]), contents)) return 1;
        printLine(contents.targetPath);
        printLine(contents.arguments);
        printLine(contents.description);
        return 0;
    }
    if (command == L"windows") return listWindows(win32::fromWide(argv[2]));
    if (command == L"move" && argc >= 7) return moveWindow(win32::fromWide(argv[2]), argv + 3);
    if (command == L"front") return bringToFront(win32::fromWide(argv[2]));
    if (command == L"style") return printStyle(win32::fromWide(argv[2]));
    if (command == L"sleep") {
        ::Sleep(static_cast<DWORD>(_wtoi(argv[2])) * 1000);
        return 0;
    }
    std::fputs("unknown command\n", stderr);
    return 2;
}
