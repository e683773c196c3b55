// Popup menus from a table for real: the states the system reports for each entry, and
// a menu opened at a point, driven by keys and a click from a timer while it is open.
#include "win32/base/popup_menu.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "message_pump.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/base/window.hpp"

namespace tolvane::win32 {
namespace {

enum class Command { Open = 10, Pin = 0, Unavailable = -3, Nested = 42, Exit = 7 };

constexpr int id(Command command) { return static_cast<int>(command); }

// 0 打开, 1 固定 (checked), 2 a line, 3 不可用 (disabled), 4 更多 ▸ {子项 (checked)}, 5 退出
std::vector<PopupMenuEntry> sampleEntries() {
    PopupMenuEntry more{.caption = u"更多"};
    more.submenu = {{.caption = u"子项", .command = id(Command::Nested), .checked = true}};
    return {
        {.caption = u"打开(&O)", .command = id(Command::Open)},
        {.caption = u"固定", .command = id(Command::Pin), .checked = true},
        PopupMenuEntry::line(),
        {.caption = u"不可用", .command = id(Command::Unavailable), .enabled = false},
        more,
        {.caption = u"退出", .command = id(Command::Exit)},
    };
}

std::u16string captionAt(HMENU menu, int position) {
    wchar_t buffer[64] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = buffer;
    item.cch = 64;
    if (!::GetMenuItemInfoW(menu, position, TRUE, &item)) return u"<none>";
    return fromWide(buffer);
}

TEST(PopupMenu, EntriesCarryTheirCaptionsChecksStatesAndSubmenus) {
    const auto entries = sampleEntries();
    PopupMenu menu(entries);
    ASSERT_TRUE(menu.valid());
    HMENU handle = menu.handle();
    ASSERT_EQ(::GetMenuItemCount(handle), 6);

    struct Expected {
        int position;
        std::u16string caption;
        UINT state;  // the flags GetMenuState reports, submenu count aside
    };
    const Expected expected[] = {
        {0, u"打开(&O)", 0},    {1, u"固定", MF_CHECKED}, {3, u"不可用", MF_GRAYED},
        {4, u"更多", MF_POPUP}, {5, u"退出", 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.position);
        EXPECT_EQ(captionAt(handle, e.position), e.caption);
        const UINT state = ::GetMenuState(handle, e.position, MF_BYPOSITION);
        EXPECT_EQ(state & (MF_CHECKED | MF_GRAYED | MF_POPUP | MF_SEPARATOR), e.state);
    }
    EXPECT_NE(::GetMenuState(handle, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);

    HMENU submenu = ::GetSubMenu(handle, 4);
    ASSERT_TRUE(submenu);
    EXPECT_EQ(::GetMenuItemCount(submenu), 1);
    EXPECT_EQ(captionAt(submenu, 0), u"子项");
    EXPECT_NE(::GetMenuState(submenu, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
}

// A hidden top-level window that owns the menu, as the notification icon's window does.
class OwnerWindow final : public Window<OwnerWindow> {
public:
    bool make() { return create({.name = L"TolvanePopupMenuOwner"}, {.style = WS_POPUP, .width = 1, .height = 1}); }

private:
    friend class Window<OwnerWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

// What a person does to the open menu: a key, or a click at a screen point.
struct Step {
    UINT key = 0;
    std::optional<POINT> click{};
};

// Plays the steps into the menu from a thread timer, one per tick once the menu shows;
// the system's menu loop keeps dispatching timer messages while the menu is open.
class MenuDriver {
public:
    explicit MenuDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 60, &MenuDriver::tick);
    }
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;
    ~MenuDriver() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool timedOut = false;
    std::optional<RECT> shownAt;  // the menu's window when it first showed

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_) current_->step();
    }
    void step() {
        if (++ticks_ > 150) {  // about nine seconds: a step did not do what it should
            timedOut = true;
            ::EndMenu();
            return;
        }
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        if (!menu || !::IsWindowVisible(menu)) return;
        if (!shownAt) {
            RECT r{};
            ::GetWindowRect(menu, &r);
            shownAt = r;
        }
        if (next_ >= steps_.size()) return;
        const Step& s = steps_[next_++];
        if (s.key) {
            ::PostMessageW(menu, WM_KEYDOWN, s.key, 1);
            ::PostMessageW(menu, WM_KEYUP, s.key, 0xC0000001);
        }
        if (s.click) {
            ::SetCursorPos(s.click->x, s.click->y);
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            ::SendInput(2, input, sizeof(INPUT));
        }
    }

    static inline MenuDriver* current_ = nullptr;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int ticks_ = 0;
    UINT_PTR timer_ = 0;
};

Step key(UINT vk) { return {.key = vk}; }

TEST(PopupMenu, OpensAtThePointAndReturnsTheChoiceOrNothing) {
    OwnerWindow owner;
    ASSERT_TRUE(owner.make());
    const auto entries = sampleEntries();
    PopupMenu menu(entries);
    ASSERT_TRUE(menu.valid());
    const POINT at{200, 150};

    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<int> chosen;
    };
    const Case cases[] = {
        {"Escape closes it", {key(VK_ESCAPE)}, std::nullopt},
        {"a click outside closes it", {{.click = POINT{900, 700}}}, std::nullopt},
        {"Enter on the first entry", {key(VK_DOWN), key(VK_RETURN)}, id(Command::Open)},
        {"its access key", {key('O')}, id(Command::Open)},
        {"command 0 is a choice too", {key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)}, id(Command::Pin)},
        {"a disabled entry is not chosen",
         {key(VK_UP), key(VK_UP), key(VK_UP), key(VK_RETURN), key(VK_ESCAPE)},
         std::nullopt},
        {"an entry of the submenu", {key(VK_UP), key(VK_UP), key(VK_RIGHT), key(VK_RETURN)}, id(Command::Nested)},
        {"the last entry", {key(VK_UP), key(VK_RETURN)}, id(Command::Exit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDriver driver(c.steps);
        const std::optional<int> chosen = menu.open(owner.handle(), at);
        EXPECT_FALSE(driver.timedOut);
        EXPECT_EQ(chosen, c.chosen);
        ASSERT_TRUE(driver.shownAt);
        EXPECT_EQ(driver.shownAt->left, at.x);
        EXPECT_EQ(driver.shownAt->top, at.y);
        // The menu is gone again.
        HWND left = ::FindWindowW(L"#32768", nullptr);
        EXPECT_FALSE(left && ::IsWindowVisible(left));
        // The click's button release comes after the menu closed; the next menu must not take it.
        EXPECT_TRUE(test::pumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }));
        (void)test::pumpUntil([] {
            MSG pending{};
            return !::PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE);
        });
    }
}

}  // namespace
}  // namespace tolvane::win32
