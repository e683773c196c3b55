#include "win32/actions/win32_input_permission.hpp"

#include <windows.h>

#include <optional>
#include <vector>

#include "win32/base/unique_handle.hpp"
#include "win32/base/window_ids.hpp"

namespace tolvane::win32 {
namespace {

// The integrity level (the mandatory label's last sub-authority) of the token.
std::optional<DWORD> integrityLevel(HANDLE token) {
    DWORD size = 0;
    ::GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) return std::nullopt;
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const UCHAR count = *::GetSidSubAuthorityCount(label->Label.Sid);
    if (count == 0) return std::nullopt;
    return *::GetSidSubAuthority(label->Label.Sid, count - 1);
}

std::optional<DWORD> ownIntegrityLevel() {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) return std::nullopt;
    KernelHandle token(raw);
    return integrityLevel(token.get());
}

}  // namespace

bool Win32InputPermission::runsElevatedAboveUs(platform::ProcessId pid) const {
    if (pid == platform::ProcessId::None) return false;
    try {
        KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, toDword(pid)));
        if (!process) return false;  // gone, or unknown: send as before
        HANDLE raw = nullptr;
        if (!::OpenProcessToken(process.get(), TOKEN_QUERY, &raw)) return ::GetLastError() == ERROR_ACCESS_DENIED;
        KernelHandle token(raw);
        const std::optional<DWORD> theirs = integrityLevel(token.get());
        const std::optional<DWORD> ours = ownIntegrityLevel();
        return theirs && ours && *theirs > *ours;
    } catch (...) {
        return false;
    }
}

}  // namespace tolvane::win32
