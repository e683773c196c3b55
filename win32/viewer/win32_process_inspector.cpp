#include "win32/viewer/win32_process_inspector.hpp"

// clang-format off
#include <windows.h>
#include <psapi.h>  // needs the types of windows.h
// clang-format on

#include <array>

#include "core/viewer/process_ids.hpp"
#include "core/viewer/process_parameters.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {
namespace {

using NtStatus = LONG;
// NtQueryInformationProcess and, on 64-bit Windows for a 32-bit program, NtWow64QueryInformationProcess64.
using QueryInformationProcess = NtStatus(NTAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
using AdjustPrivilege = NtStatus(NTAPI*)(ULONG, BOOLEAN, BOOLEAN, PBOOLEAN);

constexpr ULONG kProcessBasicInformation = 0;
constexpr ULONG kDebugPrivilege = 20;
// Full access as the system defined it before Vista; a newer system grants it as well.
constexpr DWORD kProcessAllAccess = 0x1F0FFF;

// A function of ntdll, found at run time: some exist only on some systems.
template <typename Function>
Function ntdllFunction(const char* name) {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return nullptr;
    // Through the generic function type, which converts to any other without complaint.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(ntdll, name)));
}

// Lets the process open other users' processes where the account may debug them.
void enableDebugPrivilege() {
    static const auto adjust = ntdllFunction<AdjustPrivilege>("RtlAdjustPrivilege");
    BOOLEAN wasEnabled = FALSE;
    if (adjust) (void)adjust(kDebugPrivilege, TRUE, FALSE, &wasEnabled);
}

// Reads memory of a process whose addresses this program can hold in a pointer.
class NativeMemory final : public viewer::ProcessMemory {
public:
    explicit NativeMemory(HANDLE process) : process_(process) {}
    bool read(std::uint64_t address, std::span<std::byte> into) const override {
        if (address > UINTPTR_MAX || into.size() > UINTPTR_MAX - address) return false;
        SIZE_T copied = 0;
        return ::ReadProcessMemory(process_, reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)),
                                   into.data(), into.size(), &copied) &&
               copied == into.size();
    }

private:
    HANDLE process_;
};

std::u16string readCommandLineOf(HANDLE process, QueryInformationProcess query, const viewer::ProcessMemory& memory,
                                 viewer::PointerWidth width) {
    if (!query) return {};
    const viewer::ParameterLayout& layout = viewer::layoutFor(width);
    alignas(8) std::array<std::byte, 64> information{};
    auto block = std::span(information).first(layout.basicInformationSize);
    ULONG returned = 0;
    if (query(process, kProcessBasicInformation, block.data(), static_cast<ULONG>(block.size()), &returned) != 0)
        return {};
    return viewer::readCommandLine(memory, viewer::pebAddressFromBasicInformation(block, width), width);
}

#if !defined(_WIN64)
// The 64-bit view of a process, for a 32-bit program running on 64-bit Windows.
using ReadVirtualMemory64 = NtStatus(NTAPI*)(HANDLE, ULONGLONG, PVOID, ULONGLONG, PULONGLONG);

class Wow64Memory final : public viewer::ProcessMemory {
public:
    Wow64Memory(HANDLE process, ReadVirtualMemory64 read) : process_(process), read_(read) {}
    bool read(std::uint64_t address, std::span<std::byte> into) const override {
        ULONGLONG copied = 0;
        return read_ && read_(process_, address, into.data(), into.size(), &copied) == 0 && copied == into.size();
    }

private:
    HANDLE process_;
    ReadVirtualMemory64 read_;
};

bool runsOnWow64() {
    BOOL wow64 = FALSE;
    return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}
#endif

}  // namespace

std::optional<std::vector<std::uint32_t>> runningProcessIds() {
    static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
    return viewer::collectAllIds([](std::span<std::uint32_t> buffer) -> std::optional<std::size_t> {
        DWORD bytes = 0;
        auto capacity = static_cast<DWORD>(buffer.size_bytes());
        if (!::EnumProcesses(reinterpret_cast<DWORD*>(buffer.data()), capacity, &bytes)) return std::nullopt;
        return bytes / sizeof(DWORD);
    });
}

bool Win32ProcessInspector::pidExists(platform::ProcessId pid) const {
    std::optional<std::vector<std::uint32_t>> ids = runningProcessIds();
    return ids && viewer::containsProcess(*ids, pid);
}

std::u16string Win32ProcessInspector::processCommandLine(platform::ProcessId pid) const {
    enableDebugPrivilege();
    KernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, toDword(pid)));
    if (!process) return {};
    static const auto query = ntdllFunction<QueryInformationProcess>("NtQueryInformationProcess");
#if defined(_WIN64)
    return readCommandLineOf(process.get(), query, NativeMemory(process.get()), viewer::PointerWidth::Bits64);
#else
    if (runsOnWow64()) {
        // The process parameters that hold the command line are those of the 64-bit view.
        static const auto query64 = ntdllFunction<QueryInformationProcess>("NtWow64QueryInformationProcess64");
        static const auto read64 = ntdllFunction<ReadVirtualMemory64>("NtWow64ReadVirtualMemory64");
        if (!read64) return {};
        return readCommandLineOf(process.get(), query64, Wow64Memory(process.get(), read64),
                                 viewer::PointerWidth::Bits64);
    }
    return readCommandLineOf(process.get(), query, NativeMemory(process.get()), viewer::PointerWidth::Bits32);
#endif
}

std::int64_t Win32ProcessInspector::processHandleCount(platform::ProcessId pid) const {
    KernelHandle process(::OpenProcess(kProcessAllAccess, FALSE, toDword(pid)));
    DWORD count = 0;
    if (!process || !::GetProcessHandleCount(process.get(), &count)) return -1;
    return count;
}

bool Win32ProcessInspector::endProcess(platform::ProcessId pid, std::uint32_t exitCode) {
    KernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, toDword(pid)));
    return process && ::TerminateProcess(process.get(), exitCode) == TRUE;
}

}  // namespace tolvane::win32
