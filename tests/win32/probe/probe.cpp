// A small Windows program the end-to-end tests run under Wine to look at things
// only Windows can read, printing UTF-8 on standard output:
//   probe lnk PATH        the shortcut's target path and arguments, one per line
//   probe sleep SECONDS   waits, owning no window (stands in for an unrelated program)
//   probe windows EXE     the visible top-level windows of processes with that executable
//                         name: "class|title|left,top,width,height", then their children's
//                         texts indented by a tab (line breaks in texts written as "\n")
//   probe move EXE L T [W H]  moves (and sizes) the first visible top-level window of EXE
//   probe front EXE       brings the first visible top-level window of EXE to the front
//   probe style EXE       that window's extended style (hexadecimal) and its layered alpha
//                         (-1 when it has none), on two lines
//   probe plain EXE       makes that window as it starts: not topmost, not layered, its edit
//                         controls empty (so one running program serves several tests)
//   probe close EXE CLASS asks the top-level windows of EXE with that class to close
//   probe capture CLASS   the class of the window that holds the mouse in the thread of the
//                         top-level window of that class (an empty line when none does)
//   probe above CLASS EXE "1" when the top-level window of that class stands above the first
//                         visible top-level window of EXE in the window order, else "0"
//   probe foreground      the executable name of the foreground window's process (empty: none)
//   probe clipboard       the clipboard's Unicode text (exit code 1 when it holds none)
// Several commands separated by ";" run in one start of the probe (a start under Wine costs more
// than the questions): each command's output is then followed by the line ";exit=CODE".
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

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

int moveWindow(const std::u16string& exeName, const std::vector<wchar_t*>& place) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    RECT now{};
    ::GetWindowRect(window, &now);
    const int width = place.size() >= 4 ? _wtoi(place[2]) : now.right - now.left;
    const int height = place.size() >= 4 ? _wtoi(place[3]) : now.bottom - now.top;
    return ::MoveWindow(window, _wtoi(place[0]), _wtoi(place[1]), width, height, TRUE) ? 0 : 1;
}

int bringToFront(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    return ::SetForegroundWindow(window) ? 0 : 1;
}

int makePlain(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (style & WS_EX_LAYERED) ::SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~LONG_PTR{WS_EX_LAYERED});
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM) CALLBACK -> BOOL {
            if (classOf(child) == u"Edit")
                ::SendMessageTimeoutW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 2000,
                                      nullptr);
            return TRUE;
        },
        0);
    return 0;
}

int closeWindows(const std::u16string& exeName, const std::u16string& windowClass) {
    struct Search {
        std::u16string exeName, windowClass;
        win32::Win32Desktop desktop;
        win32::Win32ProcessQueries processes;
        int closed = 0;
    } search{exeName, windowClass, {}, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            const auto id = platform::WindowId{reinterpret_cast<std::uintptr_t>(window)};
            if (classOf(window) != s->windowClass) return TRUE;
            if (procutil::windowProcessName(s->desktop, s->processes, id) != s->exeName) return TRUE;
            if (::PostMessageW(window, WM_CLOSE, 0, 0)) ++s->closed;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.closed > 0 ? 0 : 1;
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

int printCapture(const std::u16string& windowClass) {
    HWND window = ::FindWindowW(win32::toWide(windowClass).c_str(), nullptr);
    if (!window) return 1;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return 1;
    printLine(info.hwndCapture ? classOf(info.hwndCapture) : u"");
    return 0;
}

int printAbove(const std::u16string& windowClass, const std::u16string& exeName) {
    HWND upper = ::FindWindowW(win32::toWide(windowClass).c_str(), nullptr);
    HWND lower = firstWindowOf(exeName);
    if (!upper || !lower) return 1;
    // The window order runs from the top: whichever comes first stands above.
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper || window == lower) {
            printLine(window == upper ? u"1" : u"0");
            return 0;
        }
    }
    return 1;
}

int printForeground() {
    HWND window = ::GetForegroundWindow();
    DWORD pid = 0;
    if (window) ::GetWindowThreadProcessId(window, &pid);
    win32::Win32ProcessQueries processes;
    for (const auto& process : processes.listProcesses())
        if (pid != 0 && platform::toInteger(process.id) == pid) {
            printLine(process.exeName);
            return 0;
        }
    printLine(u"");
    return 0;
}

int printClipboard() {
    if (!::OpenClipboard(nullptr)) return 1;
    int code = 1;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
            printLine(win32::fromWide(text));
            ::GlobalUnlock(data);
            code = 0;
        }
    }
    ::CloseClipboard();
    return code;
}

int runCommand(const std::vector<wchar_t*>& args) {
    if (args.size() == 1 && std::wstring_view(args[0]) == L"foreground") return printForeground();
    if (args.size() == 1 && std::wstring_view(args[0]) == L"clipboard") return printClipboard();
    if (args.size() < 2) {
        std::fputs(
            "usage: probe lnk PATH | sleep SECONDS | windows EXE | move EXE L T [W H] | front EXE | style EXE | "
            "plain EXE | close EXE CLASS | capture CLASS | above CLASS EXE | foreground | clipboard, several joined by "
            "\";\"\n",
            stderr);
        return 2;
    }
    const std::wstring command = args[0];
    const std::u16string argument = win32::fromWide(args[1]);
    if (command == L"lnk") {
        win32::ShortcutContents contents;
        if (!win32::readShortcut(argument, contents)) return 1;
        printLine(contents.targetPath);
        printLine(contents.arguments);
        printLine(contents.description);
        return 0;
    }
    if (command == L"windows") return listWindows(argument);
    if (command == L"move" && args.size() >= 4) return moveWindow(argument, {args.begin() + 2, args.end()});
    if (command == L"front") return bringToFront(argument);
    if (command == L"style") return printStyle(argument);
    if (command == L"plain") return makePlain(argument);
    if (command == L"close" && args.size() >= 3) return closeWindows(argument, win32::fromWide(args[2]));
    if (command == L"capture") return printCapture(argument);
    if (command == L"above" && args.size() >= 3) return printAbove(argument, win32::fromWide(args[2]));
    if (command == L"sleep") {
        ::Sleep(static_cast<DWORD>(_wtoi(args[1])) * 1000);
        return 0;
    }
    std::fputs("unknown command\n", stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::vector<wchar_t*>> commands(1);
    for (int i = 1; i < argc; ++i) {
        if (std::wstring_view(argv[i]) == L";")
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    if (commands.size() == 1) return runCommand(commands.front());
    int worst = 0;
    for (const auto& args : commands) {
        const int code = runCommand(args);
        std::printf(";exit=%d\n", code);
        std::fflush(stdout);
        worst = code > worst ? code : worst;
    }
    return worst;
}
