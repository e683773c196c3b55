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
//   probe alpha CLASS     the layered alpha of the top-level window of that class (-1: none)
//   probe controls CLASS  the visible child windows of the top-level window of that class, one a
//                         line: "class|text|left,top,width,height|checked" (checked: 1 for a
//                         checked button, else 0)
//   probe rows CLASS      the rows of the list view in the top-level window of that class, one a
//                         line: "text|text...|left,top,width,height|selected" (the row's bounds
//                         on the screen; selected is 1 or 0)
//   probe plain EXE       makes that window as it starts: not topmost, not layered, its edit
//                         controls empty (so one running program serves several tests)
//   probe selection EXE   the selection of the first edit control in that window: "START END"
//   probe close EXE CLASS asks the top-level windows of EXE with that class to close
//   probe capture CLASS   the class of the window that holds the mouse in the thread of the
//                         top-level window of that class (an empty line when none does)
//   probe above CLASS EXE "1" when the top-level window of that class stands above the first
//                         visible top-level window of EXE in the window order, else "0"
//   probe foreground      the executable name of the foreground window's process (empty: none)
//   probe clipboard       the clipboard's Unicode text (exit code 1 when it holds none)
//   probe accessible CLASS  what a screen reader reads of the first window of that class (a child
//                         window too): its name, then one line per child
//                         "role|name|state|left,top,width,height|default action", role "header"
//                         for an outline button, "button" for a push button, else its number, state
//                         the MSAA state bits in hexadecimal (exit code 1 when it gives no object)
// Several commands separated by ";" run in one start of the probe (a start under Wine costs more
// than the questions): each command's output is then followed by the line ";exit=CODE".
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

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

// The text on one line: line breaks are written as "\n".
std::u16string escapedLines(std::u16string_view text) {
    std::u16string line;
    for (char16_t c : text) {
        if (c == u'\r') continue;
        if (c == u'\n')
            line += u"\\n";
        else
            line += c;
    }
    return line;
}

// The window's text on one line: line breaks are written as "\n".
std::u16string textOf(HWND window) {
    // WM_GETTEXT rather than GetWindowText: only the message reads another program's edit controls.
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &copied);
    const int length = static_cast<int>(copied);
    return escapedLines(win32::fromWide(std::wstring_view(buffer, length > 0 ? length : 0)));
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

int printSelection(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    HWND edit = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
    if (!edit) return 1;
    DWORD_PTR selection = 0;
    if (!::SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selection)) return 1;
    std::printf("%u %u\n", static_cast<unsigned>(LOWORD(selection)), static_cast<unsigned>(HIWORD(selection)));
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

// The layered alpha of a window of this process or another.
int layeredAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    const bool layered = ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA);
    return layered ? static_cast<int>(alpha) : -1;
}

int printStyle(const std::u16string& exeName) {
    HWND window = firstWindowOf(exeName);
    if (!window) return 1;
    char line[64];
    std::snprintf(line, sizeof line, "%lx\n", static_cast<unsigned long>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    std::fputs(line, stdout);
    std::snprintf(line, sizeof line, "%d\n", layeredAlpha(window));
    std::fputs(line, stdout);
    return 0;
}

int printAlpha(const std::u16string& windowClass) {
    HWND window = ::FindWindowW(win32::toWide(windowClass).c_str(), nullptr);
    if (!window) return 1;
    printLine(number(layeredAlpha(window)));
    return 0;
}

int printControls(const std::u16string& windowClass) {
    HWND window = ::FindWindowW(win32::toWide(windowClass).c_str(), nullptr);
    if (!window) return 1;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM) CALLBACK -> BOOL {
            if (!::IsWindowVisible(child)) return TRUE;
            RECT r{};
            ::GetWindowRect(child, &r);
            DWORD_PTR state = 0;
            if (classOf(child) == u"Button")
                ::SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
            printLine(classOf(child) + u"|" + textOf(child) + u"|" + number(r.left) + u"," + number(r.top) + u"," +
                      number(r.right - r.left) + u"," + number(r.bottom - r.top) + u"|" +
                      (state == BST_CHECKED ? u"1" : u"0"));
            return TRUE;
        },
        0);
    return 0;
}

// Memory in another process for the list view messages that fill in a structure: the
// pointers they carry must be valid in the list's own process.
class RemoteBlock {
public:
    RemoteBlock(DWORD pid, std::size_t size)
        : process_(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid)) {
        if (process_) memory_ = ::VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBlock() {
        if (memory_) ::VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_) ::CloseHandle(process_);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    [[nodiscard]] bool usable() const { return memory_ != nullptr; }
    [[nodiscard]] char* at(std::size_t offset) const { return static_cast<char*>(memory_) + offset; }
    bool write(std::size_t offset, const void* data, std::size_t size) const {
        return ::WriteProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
    }
    bool read(std::size_t offset, void* data, std::size_t size) const {
        return ::ReadProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
    }

private:
    HANDLE process_;
    void* memory_ = nullptr;
};

LRESULT sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

int printRows(const std::u16string& windowClass) {
    HWND window = ::FindWindowW(win32::toWide(windowClass).c_str(), nullptr);
    HWND list = window ? ::FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
    if (!list) return 1;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(list, &pid);
    constexpr std::size_t kTextChars = 512;
    constexpr std::size_t kTextOffset = sizeof(LVITEMW);
    RemoteBlock remote(pid, kTextOffset + kTextChars * sizeof(wchar_t));
    if (!remote.usable()) return 1;
    const LRESULT columns = sendTo(reinterpret_cast<HWND>(sendTo(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0);
    const LRESULT rows = sendTo(list, LVM_GETITEMCOUNT, 0, 0);
    if (columns < 0 || rows < 0) return 1;
    for (int row = 0; row < rows; ++row) {
        std::u16string line;
        for (int column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = reinterpret_cast<LPWSTR>(remote.at(kTextOffset));
            item.cchTextMax = static_cast<int>(kTextChars);
            wchar_t text[kTextChars] = {};
            if (!remote.write(0, &item, sizeof item)) return 1;
            const LRESULT length = sendTo(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.at(0)));
            if (length > 0 && !remote.read(kTextOffset, text, static_cast<std::size_t>(length) * sizeof(wchar_t)))
                return 1;
            line += escapedLines(win32::fromWide(std::wstring_view(text, length > 0 ? length : 0))) + u"|";
        }
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        if (!remote.write(0, &bounds, sizeof bounds) ||
            sendTo(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.at(0))) <= 0 ||
            !remote.read(0, &bounds, sizeof bounds))
            return 1;
        ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        const bool selected = sendTo(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED;
        printLine(line + number(bounds.left) + u"," + number(bounds.top) + u"," + number(bounds.right - bounds.left) +
                  u"," + number(bounds.bottom - bounds.top) + u"|" + (selected ? u"1" : u"0"));
    }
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

// The first top-level window of the class, else the first child window of it under any top-level window.
HWND findWindowOfClass(const std::u16string& windowClass) {
    struct Search {
        std::u16string name;
        HWND found = nullptr;
    } search{windowClass};
    static constexpr WNDENUMPROC match = [](HWND window, LPARAM param) CALLBACK -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        if (classOf(window) == s.name) s.found = window;
        return s.found ? FALSE : TRUE;
    };
    ::EnumWindows(match, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        ::EnumWindows(
            [](HWND top, LPARAM param) CALLBACK -> BOOL {
                ::EnumChildWindows(top, match, param);
                return reinterpret_cast<Search*>(param)->found ? FALSE : TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::u16string takeBstr(BSTR text) {
    std::u16string out = text ? win32::fromWide(std::wstring_view(text, ::SysStringLen(text))) : std::u16string();
    ::SysFreeString(text);
    return out;
}

int printAccessible(const std::u16string& windowClass) {
    HWND window = findWindowOfClass(windowClass);
    if (!window) return 1;
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    int code = 1;
    IAccessible* object = nullptr;
    if (SUCCEEDED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&object))) &&
        object) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        object->get_accName(self, &text);
        printLine(takeBstr(text));
        long count = 0;
        object->get_accChildCount(&count);
        for (long id = 1; id <= count; ++id) {
            VARIANT child{};
            child.vt = VT_I4;
            child.lVal = id;
            VARIANT role{};
            VARIANT state{};
            object->get_accRole(child, &role);
            object->get_accState(child, &state);
            text = nullptr;
            object->get_accName(child, &text);
            const std::u16string name = takeBstr(text);
            text = nullptr;
            object->get_accDefaultAction(child, &text);
            const std::u16string action = takeBstr(text);
            long l = 0, t = 0, w = 0, h = 0;
            object->accLocation(&l, &t, &w, &h, child);
            const std::u16string roleName = role.lVal == ROLE_SYSTEM_OUTLINEBUTTON ? u"header"
                                            : role.lVal == ROLE_SYSTEM_PUSHBUTTON  ? u"button"
                                                                                   : number(role.lVal);
            wchar_t bits[16] = {};
            std::swprintf(bits, 16, L"%lx", static_cast<unsigned long>(state.lVal));
            printLine(roleName + u"|" + name + u"|" + win32::fromWide(bits) + u"|" + number(l) + u"," + number(t) +
                      u"," + number(w) + u"," + number(h) + u"|" + action);
        }
        object->Release();
        code = 0;
    }
    ::CoUninitialize();
    return code;
}

int runCommand(const std::vector<wchar_t*>& args) {
    if (args.size() == 1 && std::wstring_view(args[0]) == L"foreground") return printForeground();
    if (args.size() == 1 && std::wstring_view(args[0]) == L"clipboard") return printClipboard();
    if (args.size() < 2) {
        std::fputs(
            "usage: probe lnk PATH | sleep SECONDS | windows EXE | move EXE L T [W H] | front EXE | style EXE | "
            "alpha CLASS | controls CLASS | rows CLASS | plain EXE | selection EXE | close EXE CLASS | capture CLASS | "
            "above CLASS "
            "EXE | "
            "foreground | clipboard, several joined by \";\"\n",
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
    if (command == L"alpha") return printAlpha(argument);
    if (command == L"controls") return printControls(argument);
    if (command == L"rows") return printRows(argument);
    if (command == L"plain") return makePlain(argument);
    if (command == L"selection") return printSelection(argument);
    if (command == L"close" && args.size() >= 3) return closeWindows(argument, win32::fromWide(args[2]));
    if (command == L"capture") return printCapture(argument);
    if (command == L"accessible") return printAccessible(argument);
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
