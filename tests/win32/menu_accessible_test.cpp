// The roll-up menu as a screen reader reads it, for real under Wine: the tree that
// AccessibleObjectFromWindow gives (names, roles, states, screen locations), hit testing
// and navigation, default actions that click as the mouse does (an item's keys reach
// notepad), a tree that follows an opened group, and an object that outlives its window.
#include <windows.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "core/actions/key_notation.hpp"
#include "fakes/fake_menu_ports.hpp"
#include "message_pump.hpp"
#include "win32/actions/win32_key_sender.hpp"
#include "win32/base/com.hpp"
#include "win32/base/label_names.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/win32_timers.hpp"
#include "win32/menu/rollup_menu_window.hpp"

namespace tolvane::win32 {
namespace {

using test::pumpUntil;

VARIANT childId(long id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::wstring takeText(BSTR text) {
    std::wstring out = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// Asked of the control itself: GetWindowText does not read another process's edit box.
std::wstring windowText(HWND window) {
    wchar_t text[256] = {};
    ::SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

struct Location {
    long left, top, width, height;
    friend bool operator==(const Location&, const Location&) = default;
};

// What a reader learns of one child.
struct ReadNode {
    std::wstring name;
    std::wstring description;
    long role = 0;
    long state = 0;
    std::wstring action;
    Location location{};
};

class MenuAccessibleTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;
    static constexpr POINT kOrigin{220, 160};  // of the pop-up on the screen

    ComScope com;
    Win32Timers timers;
    fakes::RecordingMenuEvents events;
    WindowHandle parent{::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, kOrigin.x, kOrigin.y, kWidth,
                                          kHeight, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)};
    std::unique_ptr<RollupMenuWindow> window = std::make_unique<RollupMenuWindow>(timers, events);

    void SetUp() override {
        ASSERT_TRUE(com.usable());
        ASSERT_TRUE(parent);
        ASSERT_TRUE(window->create({.parent = parent.get(), .rect = {0, 0, kWidth, kHeight}, .dpi = 96}));
        ::ShowWindow(parent.get(), SW_SHOWNOACTIVATE);
        menu().setGroupFont({u"Tahoma", 9, true});
        menu().setItemFont({u"Tahoma", 9});
        // The bar's preset "paint": Tools (open) with Brush and Eraser, Layers with Merge.
        ASSERT_TRUE(menu().insertGroup(u"Tools"));
        ASSERT_TRUE(menu().insertGroup(u"Layers"));
        ASSERT_TRUE(menu().setGroupTip(1, u"<i>Layer</i> commands"));
        ASSERT_TRUE(menu().insertItem(u"Brush", 0));
        ASSERT_TRUE(menu().insertItem(u"Eraser", 0));
        ASSERT_TRUE(menu().insertItem(u"Merge", 1));
        ASSERT_TRUE(menu().setItemTip(0, 0, u"<b>Paint</b><br>freely"));
        ASSERT_TRUE(menu().setItemMarks(0, 1, {.inert = false, .checked = true}));
        window->setAccessibleName(menu::barAccessibleName(u"paint", u"mspaint.exe"));
    }

    menu::RollupMenu& menu() { return window->menu(); }

    ComPtr<IAccessible> client() {
        ComPtr<IAccessible> object;
        EXPECT_EQ(::AccessibleObjectFromWindow(window->handle(), static_cast<DWORD>(OBJID_CLIENT),
                                               __uuidof(IAccessible), object.putVoid()),
                  S_OK);
        return object;
    }

    static ReadNode read(IAccessible& object, long id) {
        ReadNode node;
        const VARIANT child = childId(id);
        BSTR text = nullptr;
        object.get_accName(child, &text);
        node.name = takeText(text);
        text = nullptr;
        object.get_accDescription(child, &text);
        node.description = takeText(text);
        text = nullptr;
        object.get_accDefaultAction(child, &text);
        node.action = takeText(text);
        VARIANT value;
        ::VariantInit(&value);
        if (object.get_accRole(child, &value) == S_OK && value.vt == VT_I4) node.role = value.lVal;
        ::VariantInit(&value);
        if (object.get_accState(child, &value) == S_OK && value.vt == VT_I4) node.state = value.lVal;
        Location& l = node.location;
        EXPECT_EQ(object.accLocation(&l.left, &l.top, &l.width, &l.height, child), S_OK);
        return node;
    }

    static long childCount(IAccessible& object) {
        long count = -1;
        EXPECT_EQ(object.get_accChildCount(&count), S_OK);
        return count;
    }

    // Where the menu's layout puts a part, on the screen.
    Location screenOf(const menu::Rect& r) const { return {kOrigin.x + r.left, kOrigin.y + r.top, r.width, r.height}; }
    menu::Rect headerRect(int group) { return menu().layout().headers.at(group).rect; }
    menu::Rect itemRect(int item) { return menu().layout().openArea()->rowRect(item); }

    struct Expected {
        std::wstring name;
        long role;
        long state;
        std::wstring action;
        menu::Rect rect;
    };
    void expectTree(IAccessible& object, const std::vector<Expected>& expected) {
        ASSERT_EQ(childCount(object), static_cast<long>(expected.size()));
        constexpr long kShown = STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_CHECKED |
                                STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_OFFSCREEN;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const ReadNode node = read(object, static_cast<long>(i + 1));
            EXPECT_EQ(node.name, expected[i].name);
            EXPECT_EQ(node.role, expected[i].role);
            EXPECT_EQ(node.state & kShown, expected[i].state);
            EXPECT_EQ(node.action, expected[i].action);
            EXPECT_EQ(node.location, screenOf(expected[i].rect));
        }
    }
};

constexpr long kHeader = ROLE_SYSTEM_OUTLINEBUTTON;
constexpr long kButton = ROLE_SYSTEM_PUSHBUTTON;

TEST_F(MenuAccessibleTest, TheBarIsANamedClientWithItsHeadersAndItemsAsButtons) {
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    const ReadNode self = read(*object.get(), CHILDID_SELF);
    EXPECT_EQ(self.name, L"Tolvane \u2014 paint \u2014 mspaint.exe");
    EXPECT_EQ(self.role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(self.location, screenOf({0, 0, kWidth, kHeight}));
    expectTree(*object.get(), {
                                  {L"Tools", kHeader, STATE_SYSTEM_EXPANDED, L"click", headerRect(0)},
                                  {L"Brush", kButton, 0, L"click", itemRect(0)},
                                  {L"Eraser", kButton, STATE_SYSTEM_CHECKED, L"click", itemRect(1)},
                                  {L"Layers", kHeader, STATE_SYSTEM_COLLAPSED, L"open", headerRect(1)},
                              });
    EXPECT_EQ(read(*object.get(), 2).description, L"Paint\nfreely");
    EXPECT_EQ(read(*object.get(), 4).description, L"Layer commands");
    HWND found = nullptr;
    EXPECT_EQ(::WindowFromAccessibleObject(object.get(), &found), S_OK);
    EXPECT_EQ(found, window->handle());
}

TEST_F(MenuAccessibleTest, HitTestingAndNavigationWalkTheColumn) {
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    struct Hit {
        menu::Point point;  // client pixels
        long child;
    };
    const menu::Rect eraser = itemRect(1);
    const std::vector<Hit> hits{
        {{5, 5}, 1},
        {{eraser.left + 3, eraser.top + 3}, 3},
        {{kWidth / 2, eraser.bottom() + 10}, CHILDID_SELF},  // empty space below the items
        {{kWidth / 2, headerRect(1).top + 2}, 4},
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.child);
        VARIANT found;
        ::VariantInit(&found);
        ASSERT_EQ(object->accHitTest(kOrigin.x + hit.point.x, kOrigin.y + hit.point.y, &found), S_OK);
        EXPECT_EQ(found.vt, VT_I4);
        EXPECT_EQ(found.lVal, hit.child);
    }
    VARIANT outside;
    ::VariantInit(&outside);
    EXPECT_EQ(object->accHitTest(kOrigin.x - 5, kOrigin.y - 5, &outside), S_FALSE);

    struct Step {
        long from;
        long direction;
        long to;  // 0: nothing there
    };
    const std::vector<Step> steps{
        {CHILDID_SELF, NAVDIR_FIRSTCHILD, 1},
        {CHILDID_SELF, NAVDIR_LASTCHILD, 4},
        {1, NAVDIR_NEXT, 2},
        {2, NAVDIR_DOWN, 3},
        {3, NAVDIR_PREVIOUS, 2},
        {4, NAVDIR_NEXT, 0},
        {1, NAVDIR_UP, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.from) + " " + std::to_string(step.direction));
        VARIANT to;
        ::VariantInit(&to);
        const HRESULT result = object->accNavigate(step.direction, childId(step.from), &to);
        if (step.to == 0) {
            EXPECT_EQ(result, S_FALSE);
            EXPECT_EQ(to.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(to.lVal, step.to);
        }
    }
    VARIANT nothing;
    ::VariantInit(&nothing);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, childId(5), &nothing), E_INVALIDARG);
}

TEST_F(MenuAccessibleTest, OpeningAGroupByItsDefaultActionChangesTheTree) {
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accDoDefaultAction(childId(4)), S_OK);
    // The click runs from the window's own messages, after the reader's call returned.
    ASSERT_TRUE(pumpUntil([&] { return menu().currentGroup() == 1; }));
    EXPECT_EQ(events.log, std::vector<std::string>{"groupClicked 1 doc 1"}) << "a click, with no press to drag by";
    expectTree(*object.get(), {
                                  {L"Tools", kHeader, STATE_SYSTEM_COLLAPSED, L"open", headerRect(0)},
                                  {L"Layers", kHeader, STATE_SYSTEM_EXPANDED, L"click", headerRect(1)},
                                  {L"Merge", kButton, 0, L"click", itemRect(0)},
                              });
}

TEST_F(MenuAccessibleTest, AClickAskedForBeforeARebuildClicksNothingThatTookItsPlace) {
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accDoDefaultAction(childId(3)), S_OK);  // Eraser
    menu().clearGroups();
    ASSERT_TRUE(menu().insertGroup(u"Tools"));
    ASSERT_TRUE(menu().insertItem(u"Brush", 0));
    ASSERT_TRUE(menu().insertItem(u"Smudge", 0));  // where Eraser stood
    menu().openGroupAtOnce(0);
    ASSERT_TRUE(menu().insertItem(u"Eraser", 0));
    EXPECT_EQ(object->accDoDefaultAction(childId(2)), S_OK);  // Brush: its turn comes after the stale one's
    ASSERT_TRUE(pumpUntil([&] { return !events.log.empty(); }));
    EXPECT_EQ(events.log, std::vector<std::string>{"itemClicked 0/0 doc 0/0"});
}

TEST_F(MenuAccessibleTest, AnItemsDefaultActionTypesItsKeysIntoNotepad) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    wchar_t command[] = L"notepad.exe";
    ASSERT_TRUE(::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started));
    KernelHandle process(started.hProcess);
    ::CloseHandle(started.hThread);
    HWND notepad = nullptr;
    HWND edit = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        notepad = ::FindWindowW(L"Notepad", nullptr);
        edit = notepad ? ::FindWindowExW(notepad, nullptr, L"Edit", nullptr) : nullptr;
        return edit != nullptr;
    }));
    ::SetForegroundWindow(notepad);
    ASSERT_TRUE(pumpUntil([&] { return ::GetForegroundWindow() == notepad; }));
    // The bar's handler of an item with a key action: its keys go to the window in front.
    events.onItemClicked = [] {
        Win32KeySender keys;
        EXPECT_TRUE(keys.send(actions::parseKeyNotation(u"brush{ENTER}").events));
    };
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accDoDefaultAction(childId(2)), S_OK);
    EXPECT_TRUE(pumpUntil([&] { return windowText(edit) == L"brush\r\n"; }))
        << "notepad holds: " << windowText(edit).size();
    EXPECT_EQ(events.log, std::vector<std::string>{"itemClicked 0/0 doc 0/0"});
    ::TerminateProcess(process.get(), 0);
    ::WaitForSingleObject(process.get(), 5000);
}

TEST_F(MenuAccessibleTest, AReaderHoldingTheObjectAfterTheWindowWentGetsErrors) {
    ComPtr<IAccessible> object = client();
    ASSERT_TRUE(object);
    window.reset();
    long count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(childId(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(childId(1)), CO_E_OBJNOTCONNECTED);
}

}  // namespace
}  // namespace tolvane::win32

namespace tolvane::win32 {
namespace {

// A dialog's edit boxes drawn before their labels, as Pidlens lays them out.
TEST(ReadOnlyBoxNames, AScreenReaderNamesEachBoxByTheLabelOnItsRow) {
    ComScope com;
    ASSERT_TRUE(com.usable());
    WindowHandle dialog{::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 300, 120, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr)};
    ASSERT_TRUE(dialog);
    const auto make = [&](const wchar_t* cls, const wchar_t* text, int x, int y, int width) {
        return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | (cls[0] == L'E' ? ES_READONLY : 0), x, y, width,
                                 20, dialog.get(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    };
    const std::vector<HWND> boxes{make(L"EDIT", L"notepad.exe", 90, 10, 200), make(L"EDIT", L"C:\\x", 90, 40, 200)};
    make(L"STATIC", L"", 10, 10, 70);  // a value, no label
    make(L"STATIC", L"进程名", 10, 10, 70);
    make(L"STATIC", L"路径", 10, 40, 70);
    make(L"STATIC", L"右边", 295, 40, 5);  // right of the box: not its label
    const std::vector<std::wstring> names{L"进程名", L"路径"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(nameByLabelBeside(boxes[i]));
        ComPtr<IAccessible> object;
        ASSERT_EQ(::AccessibleObjectFromWindow(boxes[i], static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                               object.putVoid()),
                  S_OK);
        BSTR name = nullptr;
        object->get_accName(childId(CHILDID_SELF), &name);
        EXPECT_EQ(takeText(name), names[i]);
    }
    std::vector<HWND> order;  // the boxes in the window order, which is the tab order
    for (HWND child = ::GetWindow(dialog.get(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child == boxes[0] || child == boxes[1]) order.push_back(child);
    EXPECT_EQ(order, boxes);
}

}  // namespace
}  // namespace tolvane::win32
