// A small Windows program the end-to-end tests run under Wine to look at things
// only Windows can read, printing UTF-8 on standard output:
//   probe lnk PATH        the shortcut's target path and arguments, one per line
//   probe sleep SECONDS   waits, owning no window (stands in for an unrelated program)
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/text/encoding.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/shell/win32_shell_services.hpp"

using namespace tolvane;

namespace {

void printLine(const std::u16string& text) {
    std::string utf8 = text::utf16ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: probe lnk PATH | probe sleep SECONDS\n", stderr);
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
    if (command == L"sleep") {
        ::Sleep(static_cast<DWORD>(_wtoi(argv[2])) * 1000);
        return 0;
    }
    std::fputs("unknown command\n", stderr);
    return 2;
}
