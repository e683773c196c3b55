#include "win32/crash/stack_walk.hpp"

#include <windows.h>

#include <string>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

StackBounds currentStackBounds() {
    // The thread information block's own address, read as NtCurrentTeb does; spelt out because GCC takes the
    // header's segment read for an access through a null pointer and warns.
    const NT_TIB* block = nullptr;
#if defined(__x86_64__)
    __asm__("movq %%gs:0x30, %0" : "=r"(block));
#elif defined(__i386__)
    __asm__("movl %%fs:0x18, %0" : "=r"(block));
#else
    block = reinterpret_cast<const NT_TIB*>(::NtCurrentTeb());
#endif
    return {reinterpret_cast<std::uintptr_t>(block->StackLimit), reinterpret_cast<std::uintptr_t>(block->StackBase)};
}

#if defined(__x86_64__)

void walkStack(const CONTEXT& start, StackBounds stack, const std::function<void(std::uint64_t)>& visit) {
    CONTEXT context = start;
    // The first address is the fault's own, even 0 (a call through a null pointer); after it, 0 ends the stack.
    for (bool first = true; first || context.Rip != 0; first = false) {
        visit(context.Rip);
        const DWORD64 sp = context.Rsp;
        // Unwinding reads the frame above the stack pointer: a pointer outside the stack means a wrecked frame.
        if (!stack.holds(sp, sizeof(DWORD64))) return;
        DWORD64 imageBase = 0;
        if (PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr)) {
            void* handlerData = nullptr;
            DWORD64 establisherFrame = 0;
            ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                               &establisherFrame, nullptr);
        } else {
            // No unwind data: a leaf function, or a call through a bad pointer. The return address is on top.
            context.Rip = *reinterpret_cast<const DWORD64*>(sp);
            context.Rsp = sp + sizeof(DWORD64);
        }
        if (context.Rsp <= sp) return;  // every caller's frame lies above its callee's; anything else loops
    }
}

#elif defined(__i386__)

void walkStack(const CONTEXT& context, StackBounds stack, const std::function<void(std::uint64_t)>& visit) {
    visit(context.Eip);
    if (context.Eip == 0) {
        // A call through a null pointer: the caller's return address is on top, its frame still in Ebp.
        if (!stack.holds(context.Esp, sizeof(DWORD))) return;
        visit(*reinterpret_cast<const DWORD*>(context.Esp));
    }
    std::uintptr_t frame = context.Ebp;
    while (frame % sizeof(DWORD) == 0 && stack.holds(frame, 2 * sizeof(DWORD))) {
        const auto* words = reinterpret_cast<const DWORD*>(frame);
        const DWORD caller = words[0];
        const DWORD returnAddress = words[1];
        if (returnAddress == 0) return;
        visit(returnAddress);
        if (caller <= frame) return;
        frame = caller;
    }
}

#else

void walkStack(const CONTEXT&, StackBounds, const std::function<void(std::uint64_t)>&) {}

#endif

std::optional<procutil::LoadedModule> moduleAt(std::uint64_t address) {
    // GetModuleHandleExW takes a null address for the program itself; no module starts at 0.
    if (address == 0) return std::nullopt;
    if (static_cast<std::uintptr_t>(address) != address) return std::nullopt;  // beyond a 32-bit process
    HMODULE module = nullptr;
    const auto where = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(address));
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              where, &module)) {
        return std::nullopt;
    }
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            path.clear();
            break;
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut at the buffer's size: grow and ask again
    }
    return procutil::LoadedModule{fromWide(path), reinterpret_cast<std::uintptr_t>(module)};
}

}  // namespace tolvane::win32
