// Entry point of tolvane-preset: arguments arrive as UTF-8 and output leaves as UTF-8 bytes.
#include <iostream>
#include <string>
#include <vector>

#include "tools/preset/preset_tool.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "core/text/encoding.hpp"

int wmain(int argc, wchar_t** argv) {
    // Binary streams: the serialiser's CR LF must not become CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::wstring wide(argv[i]);
        args.push_back(tolvane::text::utf16ToUtf8(std::u16string(wide.begin(), wide.end())));
    }
    return tolvane::tools::runPresetTool(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tolvane::tools::runPresetTool(args, std::cout, std::cerr);
}
#endif
