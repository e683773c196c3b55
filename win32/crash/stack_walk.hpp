#pragma once
// The stack of a thread that faulted, read from its context, and the module an address falls in.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/procutil/crash_report.hpp"

namespace tolvane::win32 {

// The memory of one thread's stack: [low, high).
struct StackBounds {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
    bool holds(std::uintptr_t address, std::size_t size) const {
        return address >= low && address <= high && high - address >= size;
    }
};

// The calling thread's stack, as its thread information block records it.
StackBounds currentStackBounds();

// Calls `visit` with the context's instruction address and then the return addresses of its callers, innermost
// first, reading only inside `stack`. The walk stops at the first frame it cannot follow; every step goes up the
// stack, so it ends. On x86_64 it unwinds by the modules' unwind data; on i686 it follows the frame-pointer chain,
// which skips the callers of a function compiled without one.
void walkStack(const CONTEXT& context, StackBounds stack, const std::function<void(std::uint64_t)>& visit);

// The loaded module holding `address`, with its path and base; nothing when the address is in none.
std::optional<procutil::LoadedModule> moduleAt(std::uint64_t address);

}  // namespace tolvane::win32
