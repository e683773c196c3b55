#pragma once
// The text of the report a program leaves beside itself when it dies, and its file name. Plain values in,
// UTF-8 text out: the Win32 side gathers the facts while the process is dying, this side words them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::procutil {

// Raised by the programs themselves so that std::terminate and abort() end in a report too.
inline constexpr std::uint32_t kTerminateExceptionCode = 0xE0544C01;
inline constexpr std::uint32_t kAbortExceptionCode = 0xE0544C02;

// Local wall-clock time of the crash.
struct CrashTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A module (executable or DLL) as it was loaded.
struct LoadedModule {
    std::u16string path;  // the module's file
    std::uint64_t base = 0;
    bool operator==(const LoadedModule&) const = default;
};

// One address of the stack; `module` holds it when the address falls in a loaded module.
struct CrashFrame {
    std::uint64_t address = 0;
    std::optional<LoadedModule> module;
};

enum class AccessKind { Read, Write, Execute, Other };

// What an access violation tried to do, and where.
struct MemoryAccess {
    AccessKind kind = AccessKind::Other;
    std::uint64_t kindValue = 0;  // the system's number for the kind, shown when it is Other
    std::uint64_t address = 0;
};

struct CrashFacts {
    std::u16string program;      // the program's own name ("Tolvane")
    std::string version;         // "1.0.0"
    std::string architecture;    // "x86_64", "i686"
    int pointerBytes = 8;        // addresses are written with twice as many hex digits
    std::u16string programPath;  // the running executable
    CrashTime time;
    std::uint32_t code = 0;
    std::uint64_t address = 0;           // where it happened
    std::optional<LoadedModule> module;  // the module holding `address`
    std::optional<MemoryAccess> access;  // for access violations
    std::u16string cxxExceptionType;     // the C++ exception std::terminate saw, when any
    std::vector<CrashFrame> frames;      // innermost first: the faulting address, then return addresses
};

// The system's name for an exception code ("access violation"), or "" for a code it does not know.
std::string_view exceptionName(std::uint32_t code);

// The access an access violation or in-page error describes from its first two parameters; nothing for
// other codes or when the parameters are missing.
std::optional<MemoryAccess> memoryAccessOf(std::uint32_t code, std::span<const std::uint64_t> parameters);

// The whole report, UTF-8 with CRLF line ends. Frames read "#N  0xADDRESS  Module.dll+0xOFFSET"; the modules
// they name are listed after them with their bases and paths, each once.
std::string crashReportText(const CrashFacts& facts);

// "crash-YYYYMMDD-HHMMSS.txt"; a later attempt (1, 2, ...) when that file exists gives "crash-...-2.txt", ...
std::u16string crashReportFileName(const CrashTime& time, int attempt = 0);

}  // namespace tolvane::procutil
