#include "win32/base/program_paths.hpp"

#include <windows.h>
#include <shellapi.h>

#include "core/procutil/path_names.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

std::u16string executablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return fromWide(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);  // long paths are cut at the buffer size: grow and retry
    }
}

std::u16string programDirectory() { return std::u16string(procutil::directoryOfPath(executablePath())); }

std::vector<std::u16string> commandLineArguments() {
    std::vector<std::u16string> args;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.push_back(fromWide(argv[i]));
    ::LocalFree(argv);
    return args;
}

}  // namespace tolvane::win32
