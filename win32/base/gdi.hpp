#pragma once
// Owned GDI resources: objects deleted once, device contexts released or deleted
// the way they were obtained, and selections undone when they go out of scope.
#include <windows.h>

#include "win32/base/unique_handle.hpp"

namespace tolvane::win32 {

template <typename T>
struct GdiObjectPolicy {
    using Handle = T;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::DeleteObject(h); }
};

using Font = UniqueHandle<GdiObjectPolicy<HFONT>>;
using Brush = UniqueHandle<GdiObjectPolicy<HBRUSH>>;
using Pen = UniqueHandle<GdiObjectPolicy<HPEN>>;
using Bitmap = UniqueHandle<GdiObjectPolicy<HBITMAP>>;
using Region = UniqueHandle<GdiObjectPolicy<HRGN>>;

// A memory device context from CreateCompatibleDC.
struct MemoryDcPolicy {
    using Handle = HDC;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::DeleteDC(h); }
};
using MemoryDc = UniqueHandle<MemoryDcPolicy>;

struct IconPolicy {
    using Handle = HICON;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ::DestroyIcon(h); }
};
using Icon = UniqueHandle<IconPolicy>;

// The device context of a window (or of the screen for nullptr), released on scope exit.
class WindowDc {
public:
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    [[nodiscard]] HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint around a WM_PAINT handler.
class PaintDc {
public:
    explicit PaintDc(HWND window) noexcept : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(window_, &paint_); }
    [[nodiscard]] HDC get() const noexcept { return dc_; }
    [[nodiscard]] const RECT& area() const noexcept { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a device context and puts the previous one back on scope exit.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(object ? ::SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_) ::SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tolvane::win32
