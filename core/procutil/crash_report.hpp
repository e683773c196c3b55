#pragma once
// The text of the report a program leaves beside itself when it dies, and its file name. Plain values in,
// UTF-8 text out: the Win32 side gathers the facts while the process is dying, this side words them.
#include <cstddef>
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

// One address of the stack, `index` frames out from the innermost; `module` holds it when the address falls in
// a loaded module.
struct CrashFrame {
    std::size_t index = 0;
    std::uint64_t address = 0;
    std::optional<LoadedModule> module;
};

// The frames a report keeps of a stack of any depth: the innermost ones, where it crashed, and the outermost
// ones, how the thread got there (a runaway recursion has thousands in between).
class StackSample {
public:
    explicit StackSample(std::size_t innermost = 48, std::size_t outermost = 16);
    // The next frame outwards.
    void add(std::uint64_t address);
    // The frames kept, innermost first, with their indices in the whole stack and no module yet.
    std::vector<CrashFrame> frames() const;

private:
    std::size_t innermost_;
    std::vector<std::uint64_t> inner_;
    std::vector<std::uint64_t> outer_;  // a ring: frame i is at i % size
    std::size_t count_ = 0;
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

// The report file's bytes: UTF-8 after a byte order mark (older Notepads read a file without one in the
// system's code page, and paths may hold any character), CRLF line ends. A frame reads
// "#N  0xADDRESS  Module.dll+0xOFFSET"; three or more alike in a row are written once and counted, frames left
// out between two kept ones are counted; the modules the frames name follow with their bases and paths.
std::string crashReportText(const CrashFacts& facts);

// "crash-YYYYMMDD-HHMMSS.txt"; a later attempt (1, 2, ...) when that file exists gives "crash-...-2.txt", ...
std::u16string crashReportFileName(const CrashTime& time, int attempt = 0);

}  // namespace tolvane::procutil
