#pragma once
// A roll-up menu window in a pop-up of its own, with real timers and recorded events,
// and a way to read back what it paints.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_menu_ports.hpp"
#include "menu_image_files.hpp"
#include "win32/base/gdi.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/menu/rollup_menu_window.hpp"

namespace tolvane::win32 {

// What a paint left in a 32-bit bitmap, read as COLORREF values.
class PaintedPixels {
public:
    PaintedPixels(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_.reset(::CreateCompatibleDC(nullptr));
        bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        previous_ = ::SelectObject(dc_.get(), bitmap_.get());
    }
    PaintedPixels(const PaintedPixels&) = delete;
    PaintedPixels& operator=(const PaintedPixels&) = delete;
    ~PaintedPixels() { ::SelectObject(dc_.get(), previous_); }
    HDC dc() const { return dc_.get(); }
    COLORREF at(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[static_cast<std::size_t>(y) * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    COLORREF at(menu::Point p) const { return at(p.x, p.y); }
    // Pixels in the rectangle darker than mid-grey: where text was drawn in a dark colour.
    int darkPixels(const menu::Rect& r) const {
        int count = 0;
        for (int y = r.top; y < r.bottom(); ++y)
            for (int x = r.left; x < r.right(); ++x) {
                const COLORREF c = at(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) ++count;
            }
        return count;
    }
    int count(const menu::Rect& r, COLORREF colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom(); ++y)
            for (int x = r.left; x < r.right(); ++x) n += at(x, y) == colour ? 1 : 0;
        return n;
    }

private:
    int width_, height_;
    MemoryDc dc_;
    Bitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

inline ::testing::AssertionResult colourBetween(COLORREF actual, COLORREF a, COLORREF b, int slack = 2) {
    auto inside = [slack](int v, int x, int y) { return v >= std::min(x, y) - slack && v <= std::max(x, y) + slack; };
    if (inside(GetRValue(actual), GetRValue(a), GetRValue(b)) &&
        inside(GetGValue(actual), GetGValue(a), GetGValue(b)) && inside(GetBValue(actual), GetBValue(a), GetBValue(b)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "RGB(" << int(GetRValue(actual)) << "," << int(GetGValue(actual)) << ","
                                         << int(GetBValue(actual)) << ") is outside the expected range";
}

inline void pumpMessages(DWORD ms) {
    const DWORD start = ::GetTickCount();
    MSG message{};
    do {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

inline LPARAM pointParam(menu::Point p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y)));
}

class MenuWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;
    static constexpr POINT kOrigin{200, 150};  // of the pop-up on the screen

    Win32Timers timers;
    fakes::RecordingMenuEvents events;
    WindowHandle parent{::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, kOrigin.x, kOrigin.y, kWidth,
                                          kHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)};
    RollupMenuWindow window{timers, events};

    void SetUp() override {
        ASSERT_TRUE(parent);
        ASSERT_TRUE(window.create({.parent = parent.get(), .rect = {0, 0, kWidth, kHeight}, .dpi = 96}));
        ::ShowWindow(parent.get(), SW_SHOWNOACTIVATE);
        menu::RollupMenu& m = menu();
        m.setGroupFont({u"Tahoma", 9, true});
        m.setItemFont({u"Tahoma", 9});
        m.setGroupTextColor(RGB(0x20, 0x24, 0x2A));
        m.setItemTextColor(RGB(0x10, 0x10, 0x10));
    }

    menu::RollupMenu& menu() { return window.menu(); }

    // Groups "Tools" (open: "Brush" with a half-transparent red image, "Eraser") and "Layers".
    void buildSample() {
        window.images().reset(menu::ImageListKind::Items, {16, 16});
        const std::string red = test_images::pngOf(test_images::Picture(16, 16, 0x80FF0000));
        ASSERT_EQ(window.images().add(menu::ImageListKind::Items, red), 0);
        menu().setItemImageSize({16, 16});
        ASSERT_TRUE(menu().insertGroup(u"Tools"));
        ASSERT_TRUE(menu().insertGroup(u"Layers"));
        ASSERT_TRUE(menu().insertItem(u"Brush", 0, menu::RollupMenu::kAppend, 0));
        ASSERT_TRUE(menu().insertItem(u"Eraser", 0));
        ASSERT_TRUE(menu().insertItem(u"Merge", 1));
    }

    menu::Rect headerRect(int group) { return menu().layout().headers.at(group).rect; }
    menu::Rect itemRect(int item) { return menu().layout().openArea()->rowRect(item); }
    static menu::Point centre(const menu::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

    void send(UINT message, menu::Point p, WPARAM keys = 0) {
        ::SendMessageW(window.handle(), message, keys, pointParam(p));
    }

    std::unique_ptr<PaintedPixels> paint() {
        auto pixels = std::make_unique<PaintedPixels>(kWidth, kHeight);
        window.paintInto(pixels->dc());
        return pixels;
    }
};

}  // namespace tolvane::win32
