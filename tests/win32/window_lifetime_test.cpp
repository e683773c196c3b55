// A kit window destroyed with its object: the derived class does nothing for it, and
// none of the window's last messages reaches a derived object that is already gone.
#include <windows.h>
#include <gtest/gtest.h>

#include "win32/base/window.hpp"

namespace tolvane::win32 {
namespace {

// Outlives the window object, so it can tell what happened after the object was gone.
struct Journal {
    bool objectGone = false;
    int heardAfterGone = 0;
    int destroys = 0;
    int focusNotices = 0;  // EN_KILLFOCUS from the child edit box
};

// Reports through a virtual call, as a view port's implementation does.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void heard(UINT message, WPARAM wParam) = 0;
};

// A visible, active window whose focused child notifies it as it goes.
class ChattyWindow final : public Listener, public Window<ChattyWindow> {
public:
    explicit ChattyWindow(Journal& journal) : journal_(journal) {}
    ~ChattyWindow() override { journal_.objectGone = true; }

    bool make() {
        if (!create({.name = L"TolvaneChattyWindow"},
                    {.style = WS_POPUP | WS_VISIBLE, .x = 40, .y = 40, .width = 120, .height = 60}))
            return false;
        HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, handle(), nullptr, nullptr,
                                      nullptr);
        ::SetForegroundWindow(handle());
        ::SetFocus(edit);
        return edit != nullptr && ::GetFocus() == edit;
    }

    void heard(UINT message, WPARAM wParam) override {
        if (journal_.objectGone) ++journal_.heardAfterGone;
        if (message == WM_DESTROY) ++journal_.destroys;
        if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) ++journal_.focusNotices;
    }

private:
    friend class Window<ChattyWindow>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        heard(message, wParam);
        return defaultProcedure(message, wParam, lParam);
    }
    Journal& journal_;
};

TEST(WindowLifetime, AWindowDestroyedByTheSystemTellsItsObject) {
    Journal journal;
    ChattyWindow window(journal);
    ASSERT_TRUE(window.make());
    ::DestroyWindow(window.handle());
    EXPECT_EQ(journal.destroys, 1);
    EXPECT_EQ(journal.focusNotices, 1);
    EXPECT_EQ(window.handle(), nullptr);
}

// Makes a window of the kind, lets its object end, and returns the handle the window had
// (nullptr when it could not be made).
template <typename KitWindow>
HWND handleOfEndedObject(Journal& journal) {
    KitWindow window(journal);
    return window.make() ? window.handle() : nullptr;
}

TEST(WindowLifetime, TheObjectsEndDestroysItsWindowWithoutALastWordToIt) {
    Journal journal;
    HWND handle = handleOfEndedObject<ChattyWindow>(journal);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(journal.heardAfterGone, 0);
    EXPECT_EQ(journal.destroys, 0);
    EXPECT_EQ(journal.focusNotices, 0);
}

// A kit window of its own inside a kit window, as the bar holds its menu: without care the
// parent would hear of its going (a notice, a repaint, the focus handed back) after its own
// destructor ran.
class Child final : public Window<Child> {
public:
    bool make(HWND parent) {
        return create({.name = L"TolvaneLifetimeChild"},
                      {.style = WS_CHILD | WS_VISIBLE, .width = 50, .height = 20, .parent = parent});
    }

private:
    friend class Window<Child>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) { return defaultProcedure(message, wParam, lParam); }
};

class ParentOfChild final : public Listener, public Window<ParentOfChild> {
public:
    explicit ParentOfChild(Journal& journal) : journal_(journal) {}
    ~ParentOfChild() override { journal_.objectGone = true; }

    bool make() {
        if (!create({.name = L"TolvaneLifetimeParent"},
                    {.style = WS_POPUP | WS_VISIBLE, .x = 40, .y = 40, .width = 120, .height = 60}))
            return false;
        if (!child_.make(handle())) return false;
        ::SetForegroundWindow(handle());
        ::SetFocus(child_.handle());
        return ::GetFocus() == child_.handle();
    }
    void heard(UINT, WPARAM) override {
        if (journal_.objectGone) ++journal_.heardAfterGone;
    }

private:
    friend class Window<ParentOfChild>;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        heard(message, wParam);
        return defaultProcedure(message, wParam, lParam);
    }
    Journal& journal_;
    Child child_;  // destroyed before the parent's window, while the parent is half gone
};

TEST(WindowLifetime, AChildWindowMemberGoesWithoutAWordToItsHalfDestroyedParent) {
    Journal journal;
    HWND parent = handleOfEndedObject<ParentOfChild>(journal);
    ASSERT_NE(parent, nullptr);
    EXPECT_FALSE(::IsWindow(parent));
    EXPECT_EQ(journal.heardAfterGone, 0);
}

}  // namespace
}  // namespace tolvane::win32
