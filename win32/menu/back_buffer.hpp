#pragma once
// An off-screen bitmap to paint a window's face into before it is copied to the
// screen in one step. It is kept between paints and grows with the window.
#include <windows.h>

#include "win32/base/gdi.hpp"

namespace tolvane::win32 {

class BackBuffer {
public:
    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer() { release(); }

    // A device context of at least width x height pixels compatible with screen;
    // nullptr when the system cannot give one (the caller then paints directly).
    [[nodiscard]] HDC prepare(HDC screen, int width, int height) noexcept {
        if (width <= 0 || height <= 0) return nullptr;
        if (dc_ && width <= width_ && height <= height_) return dc_.get();
        release();
        dc_.reset(::CreateCompatibleDC(screen));
        bitmap_.reset(dc_ ? ::CreateCompatibleBitmap(screen, width, height) : nullptr);
        if (!bitmap_) {
            dc_.reset();
            return nullptr;
        }
        previous_ = ::SelectObject(dc_.get(), bitmap_.get());
        width_ = width;
        height_ = height;
        return dc_.get();
    }

private:
    void release() noexcept {
        if (dc_ && previous_) ::SelectObject(dc_.get(), previous_);
        previous_ = nullptr;
        dc_.reset();
        bitmap_.reset();
        width_ = height_ = 0;
    }

    Bitmap bitmap_;
    MemoryDc dc_;
    HGDIOBJ previous_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tolvane::win32
