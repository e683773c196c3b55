#include <windows.h>
#include <gtest/gtest.h>

#include "core/procutil/instances.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/window_ids.hpp"
#include "win32/desktop/win32_desktop.hpp"
#include "win32/procutil/win32_process_queries.hpp"

namespace tolvane::win32 {
namespace {

using platform::ProcessId;
using platform::WindowId;

WindowHandle makeWindow(const wchar_t* title, DWORD style, HWND owner = nullptr) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TolvaneProbeClass";
    ::RegisterClassW(&windowClass);
    return WindowHandle(::CreateWindowExW(0, L"TolvaneProbeClass", title, style, 10, 20, 300, 200, owner, nullptr,
                                          windowClass.hInstance, nullptr));
}

TEST(Win32Desktop, DescribesOurOwnWindows) {
    WindowHandle window = makeWindow(L"标题 title", WS_POPUP);
    ASSERT_TRUE(window);
    WindowHandle dialog = makeWindow(L"dialog", WS_POPUP, window.get());
    ASSERT_TRUE(dialog);

    Win32Desktop desktop;
    Win32ProcessQueries queries;
    ProcessId self = queries.currentProcessId();
    const WindowId id = toWindowId(window.get());
    EXPECT_TRUE(desktop.ownsTopLevelWindowOfClass(self, u"TolvaneProbeClass"));  // hidden windows count
    EXPECT_FALSE(desktop.ownsTopLevelWindowOfClass(self, u"SomeOtherClass"));
    EXPECT_EQ(desktop.windowProcessId(id), self);
    EXPECT_EQ(desktop.windowTitle(id), u"标题 title");
    EXPECT_EQ(procutil::windowProcessName(desktop, queries, id), queries.processNameById(self));
    EXPECT_EQ(desktop.windowRect(id), (platform::Rect{10, 20, 300, 200}));
    EXPECT_EQ(desktop.rootOwner(toWindowId(dialog.get())), id);
    EXPECT_EQ(desktop.rootOwner(id), id);
    EXPECT_FALSE(desktop.windowVisible(id));
}

TEST(Win32Desktop, NoWindowGivesFailureValues) {
    Win32Desktop desktop;
    EXPECT_EQ(desktop.windowProcessId(WindowId::None), ProcessId::None);
    EXPECT_EQ(desktop.windowTitle(WindowId::None), u"");
    EXPECT_EQ(desktop.windowRect(WindowId::None), std::nullopt);
    EXPECT_EQ(desktop.rootOwner(WindowId::None), WindowId::None);
    EXPECT_FALSE(desktop.windowVisible(WindowId::None));
}

TEST(Win32Desktop, MainWindowIsTheFirstVisibleOne) {
    Win32Desktop desktop;
    ProcessId self{::GetCurrentProcessId()};
    WindowHandle hidden(::CreateWindowExW(0, L"STATIC", L"hidden", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr));
    ASSERT_TRUE(hidden);
    EXPECT_EQ(desktop.findMainWindow(self), WindowId::None);
    ::ShowWindow(hidden.get(), SW_SHOWNOACTIVATE);
    EXPECT_EQ(desktop.findMainWindow(self), toWindowId(hidden.get()));
    EXPECT_EQ(desktop.findMainWindow(ProcessId{0x7FFFFFF0}), WindowId::None);
}

TEST(Win32Desktop, ListsThePrimaryMonitorFirst) {
    Win32Desktop desktop;
    auto monitors = desktop.monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_TRUE(monitors.front().primary);
    EXPECT_GT(monitors.front().workArea.width, 0);
    EXPECT_LE(monitors.front().workArea.height, monitors.front().area.height);
}

TEST(Win32Desktop, PrimaryButtonIsUpWhileNobodyPressesIt) {
    Win32Desktop desktop;
    EXPECT_FALSE(desktop.leftButtonDown());
}

}  // namespace
}  // namespace tolvane::win32
