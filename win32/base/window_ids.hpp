#pragma once
// WindowId and ProcessId at the Win32 boundary.

#include <windows.h>

#include <cstdint>

#include "core/platform/ids.hpp"

namespace tolvane::win32 {

inline HWND toHwnd(platform::WindowId id) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(platform::toInteger(id)));
}

inline platform::WindowId toWindowId(HWND hwnd) {
    return platform::WindowId{static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hwnd))};
}

inline DWORD toDword(platform::ProcessId id) { return platform::toInteger(id); }

}  // namespace tolvane::win32
