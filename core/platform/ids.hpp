#pragma once
// Strong ids for the things the core talks about; the Win32 layer maps them to
// HWND and DWORD. A window id holds a full pointer-sized handle on every build.
#include <cstdint>

namespace tolvane::platform {

enum class WindowId : std::uint64_t { None = 0 };
enum class ProcessId : std::uint32_t { None = 0 };

constexpr std::uint64_t toInteger(WindowId id) { return static_cast<std::uint64_t>(id); }
constexpr std::uint32_t toInteger(ProcessId id) { return static_cast<std::uint32_t>(id); }

}  // namespace tolvane::platform
