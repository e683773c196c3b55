#include "win32/procutil/win32_process_queries.hpp"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include "core/procutil/image_path.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {
namespace {

constexpr DWORD kSystemProcessId = 4;

std::u16string environmentValue(const wchar_t* name) {
    DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return fromWide(value);
}

template <typename Visit>
void forEachProcess(Visit visit) {
    SnapshotHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        if (!visit(entry)) return;
    }
}

}  // namespace

platform::ProcessId Win32ProcessQueries::currentProcessId() const {
    return platform::ProcessId{::GetCurrentProcessId()};
}

std::u16string Win32ProcessQueries::systemDirectory() {
    wchar_t buffer[MAX_PATH] = {};
    UINT length = ::GetSystemDirectoryW(buffer, MAX_PATH);
    return procutil::withTrailingBackslash(fromWide(std::wstring_view(buffer, length < MAX_PATH ? length : 0)));
}

std::u16string Win32ProcessQueries::processImagePath(platform::ProcessId pid) const {
    if (toDword(pid) == kSystemProcessId) return systemDirectory();
    SnapshotHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, toDword(pid)));
    if (!snapshot) return deviceImagePath(pid, true);
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    std::u16string path;
    if (::Module32FirstW(snapshot.get(), &module)) path = fromWide(module.szExePath);
    return procutil::normaliseModulePath(path, environmentValue(L"SystemRoot"));
}

std::u16string Win32ProcessQueries::deviceImagePath(platform::ProcessId pid, bool useGiven) {
    KernelHandle opened;
    HANDLE process = ::GetCurrentProcess();
    if (useGiven && toDword(pid) != 0) {
        opened.reset(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, toDword(pid)));
        if (!opened) return {};
        process = opened.get();
    }
    wchar_t image[MAX_PATH] = {};
    DWORD length = ::GetProcessImageFileNameW(process, image, MAX_PATH);
    opened.reset();
    if (length == 0) return {};
    return procutil::devicePathToDrivePath(fromWide(std::wstring_view(image, length)),
                                           [](std::u16string_view drive) -> std::optional<std::u16string> {
                                               wchar_t target[MAX_PATH] = {};
                                               if (::QueryDosDeviceW(toWide(drive).c_str(), target, MAX_PATH) == 0)
                                                   return std::nullopt;
                                               return fromWide(target);  // the first of the returned names
                                           });
}

std::vector<platform::ProcessEntry> Win32ProcessQueries::listProcesses() const {
    std::vector<platform::ProcessEntry> processes;
    forEachProcess([&](const PROCESSENTRY32W& entry) {
        processes.push_back({fromWide(entry.szExeFile), platform::ProcessId{entry.th32ProcessID}});
        return true;
    });
    return processes;
}

bool Win32ProcessQueries::terminateProcess(platform::ProcessId pid) {
    KernelHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, toDword(pid)));
    return process && ::TerminateProcess(process.get(), 0) == TRUE;
}

std::u16string Win32ProcessQueries::processNameById(platform::ProcessId pid) const {
    std::u16string name;
    forEachProcess([&](const PROCESSENTRY32W& entry) {
        if (entry.th32ProcessID != toDword(pid)) return true;
        name = fromWide(entry.szExeFile);
        return false;
    });
    return name;
}

std::uint64_t Win32ProcessQueries::processCreationTime(platform::ProcessId pid) const {
    // The limited right is granted for elevated processes too, so most processes answer.
    KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, toDword(pid)));
    if (!process) return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) return 0;
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace tolvane::win32
