#pragma once
// One owner for every handle we open: the policy knows the invalid value and the
// close call, so a failed open can never be mistaken for a valid handle.

#include <windows.h>

#include <utility>

namespace tolvane::win32 {

template <typename Policy>
class UniqueHandle {
public:
    using Handle = typename Policy::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle h) noexcept : handle_(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Policy::invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, Policy::invalid()));
        return *this;
    }
    ~UniqueHandle() { reset(); }

    [[nodiscard]] Handle get() const noexcept { return handle_; }
    [[nodiscard]] bool valid() const noexcept { return handle_ != Policy::invalid(); }
    explicit operator bool() const noexcept { return valid(); }
    void reset(Handle h = Policy::invalid()) noexcept {
        if (valid()) Policy::close(handle_);
        handle_ = h;
    }
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Policy::invalid()); }

private:
    Handle handle_ = Policy::invalid();
};

// Kernel objects whose open calls return NULL on failure (OpenProcess, CreateEvent, ...).
struct KernelHandlePolicy {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::CloseHandle(h); }
};

// Files and snapshots, whose open calls return INVALID_HANDLE_VALUE on failure.
struct FileHandlePolicy {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { ::CloseHandle(h); }
};

// Directory searches (FindFirstFileW), closed with FindClose.
struct FindHandlePolicy {
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { ::FindClose(h); }
};

struct WindowHandlePolicy {
    using Handle = HWND;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::DestroyWindow(h); }
};

struct MenuHandlePolicy {
    using Handle = HMENU;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::DestroyMenu(h); }  // and the submenus it holds
};

using KernelHandle = UniqueHandle<KernelHandlePolicy>;
using FileHandle = UniqueHandle<FileHandlePolicy>;
using SnapshotHandle = UniqueHandle<FileHandlePolicy>;
using FindHandle = UniqueHandle<FindHandlePolicy>;
using WindowHandle = UniqueHandle<WindowHandlePolicy>;
using MenuHandle = UniqueHandle<MenuHandlePolicy>;

}  // namespace tolvane::win32
