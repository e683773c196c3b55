#pragma once
// COM for the span of one operation: initialised on entry, uninitialised on exit,
// and an owning interface pointer.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace tolvane::win32 {

class ComScope {
public:
    ComScope() noexcept : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    // False when COM is unusable on this thread (initialised in another mode counts as usable).
    [[nodiscard]] bool usable() const noexcept { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    // For calls that hand out a new reference.
    T** put() noexcept {
        reset();
        return &ptr_;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }
    void reset() noexcept {
        if (ptr_) ptr_->Release();
        ptr_ = nullptr;
    }
    template <typename U>
    [[nodiscard]] ComPtr<U> as() const noexcept {
        ComPtr<U> other;
        if (ptr_) ptr_->QueryInterface(__uuidof(U), other.putVoid());
        return other;
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace tolvane::win32
