// The item editor's window for real, with a recording stand-in for its logic: what it
// shows for an entry, the controls each kind of action shows, the keys its recording
// boxes take, and what its buttons report.
#include "win32/item_editor/item_editor_window.hpp"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "menu_image_files.hpp"
#include "temp_directory.hpp"
#include "win32/base/dpi.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

using editing::ActionChoice;
using editing::ActionDraft;
using editing::ActionSlot;
using editing::FileChoice;
using editing::ItemEditorContent;
using editing::ItemEditorInput;
using editing::MoveDirection;
using editing::RecordedKeyEvent;

std::string slotName(ActionSlot slot) { return slot == ActionSlot::Click ? "click" : "rclick"; }

// Writes down every event in order; closing asks the window to close again, as the logic
// may when it tidies up, which must not report a second time.
class RecordingEvents final : public editing::ItemEditorEvents {
public:
    ItemEditorWindow* window = nullptr;
    std::vector<std::string> log;
    std::vector<std::pair<ActionSlot, ActionDraft>> drafts;
    std::vector<ItemEditorInput> inputs;

    void recordingStarted(ActionSlot slot) override { log.push_back("recording " + slotName(slot)); }
    void clearKeysClicked(ActionSlot slot) override { log.push_back("clear " + slotName(slot)); }
    void captionChanged(std::u16string_view) override { log.push_back("caption"); }
    void keyEvent(ActionSlot slot, RecordedKeyEvent event) override {
        char line[64];
        std::snprintf(line, sizeof line, "%s %s 0x%02X", slotName(slot).c_str(), event.down ? "down" : "up", event.key);
        log.push_back(line);
    }
    void argumentChanged(ActionSlot slot, const ActionDraft& draft) override {
        log.push_back("argument " + slotName(slot));
        drafts.emplace_back(slot, draft);
    }
    void chooseClicked(FileChoice choice, ActionSlot slot) override {
        static const char* const names[] = {"icon", "sound", "program", "file"};
        log.push_back(std::string("choose ") + names[static_cast<int>(choice)] + " " + slotName(slot));
    }
    void okClicked(const ItemEditorInput& input) override {
        log.push_back("ok");
        inputs.push_back(input);
    }
    void deleteClicked() override { log.push_back("delete"); }
    void moveClicked(MoveDirection direction) override {
        log.push_back(direction == MoveDirection::Up ? "move up" : "move down");
    }
    void cancelClicked() override { log.push_back("cancel"); }
    void closing() override {
        log.push_back("closing");
        if (window) window->close();
    }
};

ItemEditorContent keysItem() {
    return {
        .caption = u"撤销",
        .tip = u"撤销上一步",
        .icon = u"icons\\undo.png",
        .iconPreview = u"",
        .sound = u"sounds\\click.wav",
        .click = {ActionChoice::Keys, u"^z"},
        .rclick = {ActionChoice::Program, u"notepad.exe {pid}"},
        .canMoveUp = true,
        .canMoveDown = false,
    };
}

class ItemEditorWindowTest : public testing::Test {
protected:
    // Hidden: under Wine without a window manager a visible owner slows every window's going.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"bar", WS_POPUP, 100, 100, 60, 300, nullptr, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
    RecordingEvents events;
    ItemEditorWindow window{owner, ::GetModuleHandleW(nullptr)};

    void SetUp() override {
        ASSERT_TRUE(owner);
        events.window = &window;
        window.bind(events);
        window.show(keysItem());
        ASSERT_TRUE(window.handle());
        pump();
        events.log.clear();
    }
    void TearDown() override {
        if (window.handle()) ::DestroyWindow(window.handle());
        ::DestroyWindow(owner);
    }

    HWND control(int id) { return ::GetDlgItem(window.handle(), id); }
    HWND control(ActionSlot slot, SlotControl which) { return control(slotControlId(slot, which)); }
    std::u16string text(HWND w) {
        std::wstring buffer(static_cast<size_t>(::GetWindowTextLengthW(w)) + 1, L'\0');
        buffer.resize(static_cast<size_t>(::GetWindowTextW(w, buffer.data(), static_cast<int>(buffer.size()))));
        return fromWide(buffer);
    }
    std::u16string text(int id) { return text(control(id)); }
    std::u16string text(ActionSlot slot, SlotControl which) { return text(control(slot, which)); }
    int chosen(ActionSlot slot) {
        return static_cast<int>(::SendMessageW(control(slot, SlotControl::ChoiceList), CB_GETCURSEL, 0, 0));
    }
    bool visible(ActionSlot slot, SlotControl which) { return ::IsWindowVisible(control(slot, which)) != FALSE; }
    RECT placeOf(HWND w) {
        RECT r{};
        ::GetWindowRect(w, &r);
        ::MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // Dispatches what is queued, handing keys to the dialog keys first as the program's loop does.
    void pump() {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.hwnd && window.handle() && ::GetAncestor(message.hwnd, GA_ROOT) == window.handle() &&
                ::IsDialogMessageW(window.handle(), &message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    void post(HWND target, UINT message, WPARAM key) {
        ::PostMessageW(target, message, key, message == WM_KEYUP || message == WM_SYSKEYUP ? 0xC0000001 : 1);
    }
    void click(HWND button) { ::SendMessageW(button, BM_CLICK, 0, 0); }
    // The user picks a kind in the slot's list.
    void choose(ActionSlot slot, ActionChoice choice) {
        HWND list = control(slot, SlotControl::ChoiceList);
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
        ::SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
    }
    void type(HWND box, const wchar_t* characters) {
        for (const wchar_t* c = characters; *c; ++c) ::SendMessageW(box, WM_CHAR, *c, 0);
    }
};

TEST_F(ItemEditorWindowTest, ShowsItsCaptionsBesideTheBarWithoutDisablingIt) {
    EXPECT_EQ(text(window.handle()), u"编辑项目");
    const std::pair<int, std::u16string> captions[] = {
        {CaptionLabel, u"名称"}, {TipLabel, u"提示"},           {IconLabel, u"图标"},    {IconBrowseButton, u"浏览…"},
        {SoundLabel, u"音效"},   {SoundBrowseButton, u"浏览…"}, {MoveUpButton, u"上移"}, {MoveDownButton, u"下移"},
        {DeleteButton, u"删除"}, {ConfirmButton, u"确定"},      {CancelButton, u"取消"},
    };
    for (const auto& [id, caption] : captions) EXPECT_EQ(text(id), caption) << id;
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::Group), u"单击");
    EXPECT_EQ(text(ActionSlot::RightClick, SlotControl::Group), u"右键单击");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::RecordLabel), u"录制按键");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::ArgumentLabel), u"内容");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::PidButton), u"{pid}");

    const std::u16string kinds[] = {u"无",       u"按键", u"启动程序", u"打开文件或网址", u"窗口置顶", u"窗口透明度",
                                    u"迷你模式", u"退出", u"其他"};
    for (ActionSlot slot : {ActionSlot::Click, ActionSlot::RightClick}) {
        HWND list = control(slot, SlotControl::ChoiceList);
        ASSERT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(std::size(kinds)));
        for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i) {
            wchar_t item[64] = {};
            ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(fromWide(item), kinds[i]);
        }
    }

    EXPECT_EQ(::GetWindow(window.handle(), GW_OWNER), owner);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(::GetForegroundWindow(), window.handle());
    EXPECT_EQ(::GetFocus(), control(CaptionBox));
    EXPECT_TRUE(::GetWindowLongPtrW(control(ConfirmButton), GWL_STYLE) & BS_DEFPUSHBUTTON);

    // Every control inside the client area, which is the design size at the window's resolution.
    RECT client{};
    ::GetClientRect(window.handle(), &client);
    const int dpi = windowDpi(window.handle());
    EXPECT_EQ(client.right, scaleToDpi(ItemEditorWindow::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, scaleToDpi(ItemEditorWindow::kClientHeight, dpi));
    for (HWND child = ::GetWindow(window.handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT place = placeOf(child);
        if (::GetDlgCtrlID(child) == slotControlId(ActionSlot::Click, SlotControl::ChoiceList) ||
            ::GetDlgCtrlID(child) == slotControlId(ActionSlot::RightClick, SlotControl::ChoiceList))
            continue;  // its height counts the open list
        EXPECT_GE(place.left, 0) << ::GetDlgCtrlID(child);
        EXPECT_GE(place.top, 0) << ::GetDlgCtrlID(child);
        EXPECT_LE(place.right, client.right) << ::GetDlgCtrlID(child);
        EXPECT_LE(place.bottom, client.bottom) << ::GetDlgCtrlID(child);
    }

    ItemEditorContent group = keysItem();
    group.isGroup = true;
    HWND first = window.handle();
    window.show(group);  // another entry: the same window, titled for a group header
    EXPECT_EQ(window.handle(), first);
    EXPECT_EQ(text(window.handle()), u"编辑分组");
}

TEST_F(ItemEditorWindowTest, ShowFillsEveryControlWithoutReportingTheFillAsTyping) {
    window.showProblem(u"旧的问题");
    window.showActionProblem(ActionSlot::Click, u"旧的按键问题");
    window.setRecordedKeys(ActionSlot::Click, u"Ctrl+Z");
    window.setMoveEnabled(false, true);

    ItemEditorContent content{
        .caption = u"运行",
        .tip = u"打开一个程序",
        .icon = u"icons\\run.png",
        .iconPreview = u"",
        .sound = u"",
        .click = {ActionChoice::Other, u"unknown||verb"},
        .rclick = {ActionChoice::FileOrAddress, u"https://example.org/"},
        .canMoveUp = false,
        .canMoveDown = true,
    };
    window.show(content);
    pump();

    EXPECT_EQ(text(CaptionBox), u"运行");
    EXPECT_EQ(text(TipBox), u"打开一个程序");
    EXPECT_EQ(text(IconBox), u"icons\\run.png");
    EXPECT_EQ(text(SoundBox), u"");
    EXPECT_EQ(chosen(ActionSlot::Click), static_cast<int>(ActionChoice::Other));
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::ArgumentBox), u"unknown||verb");
    EXPECT_EQ(chosen(ActionSlot::RightClick), static_cast<int>(ActionChoice::FileOrAddress));
    EXPECT_EQ(text(ActionSlot::RightClick, SlotControl::ArgumentBox), u"https://example.org/");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::RecordBox), u"");
    EXPECT_EQ(text(EditorProblemLine), u"");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::ProblemLine), u"");
    EXPECT_FALSE(::IsWindowEnabled(control(MoveUpButton)));
    EXPECT_TRUE(::IsWindowEnabled(control(MoveDownButton)));
    EXPECT_FALSE(window.previewShown());
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(window.input(), (ItemEditorInput{content.caption, content.tip, content.icon, content.sound, content.click,
                                               content.rclick}));
}

// Tab goes down the window in reading order, past what the kinds hide and what is disabled.
TEST_F(ItemEditorWindowTest, TabGoesRoundTheShownControlsInReadingOrder) {
    ItemEditorContent content = keysItem();
    content.click = {ActionChoice::Program, u"a.exe"};
    content.rclick = {ActionChoice::Exit, u""};
    window.show(content);
    ASSERT_EQ(::GetFocus(), control(CaptionBox));
    std::vector<int> order;
    for (int i = 0; i < 15; ++i) {
        MSG message{};
        message.hwnd = ::GetFocus();
        message.message = WM_KEYDOWN;
        message.wParam = VK_TAB;
        EXPECT_TRUE(::IsDialogMessageW(window.handle(), &message));
        order.push_back(::GetDlgCtrlID(::GetFocus()));
    }
    const auto click = [](SlotControl which) { return slotControlId(ActionSlot::Click, which); };
    EXPECT_EQ(order, (std::vector<int>{TipBox, IconBox, IconBrowseButton, SoundBox, SoundBrowseButton,
                                       click(SlotControl::ChoiceList), click(SlotControl::ArgumentBox),
                                       click(SlotControl::BrowseButton), click(SlotControl::PidButton),
                                       slotControlId(ActionSlot::RightClick, SlotControl::ChoiceList), MoveUpButton,
                                       DeleteButton, ConfirmButton, CancelButton, CaptionBox}));
}

// Plain Tab and Escape still do what they do in any dialog, so the keyboard can leave the box.
TEST_F(ItemEditorWindowTest, PlainTabAndEscapeLeaveTheRecordingBox) {
    window.show(keysItem());
    HWND box = control(ActionSlot::Click, SlotControl::RecordBox);
    ::SetFocus(box);
    events.log.clear();
    auto dialogKey = [&](WPARAM key) {
        MSG message{};
        message.hwnd = ::GetFocus();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        EXPECT_TRUE(::IsDialogMessageW(window.handle(), &message));
    };
    // Under Ctrl they are keys to record, and stay in the box.
    BYTE keys[256]{};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    dialogKey(VK_TAB);
    dialogKey(VK_ESCAPE);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(::GetFocus(), box);
    EXPECT_EQ(events.log, (std::vector<std::string>{"click down 0x09", "click down 0x1B"}));

    events.log.clear();
    dialogKey(VK_TAB);
    EXPECT_EQ(::GetFocus(), control(ActionSlot::Click, SlotControl::ClearKeysButton));
    ::SetFocus(box);
    events.log.clear();
    dialogKey(VK_ESCAPE);
    EXPECT_EQ(events.log, (std::vector<std::string>{"closing"}));
}

// Which of a slot's controls each kind shows, and the argument box taking the room of the
// buttons its kind does not show.
TEST_F(ItemEditorWindowTest, EachKindShowsItsOwnControls) {
    struct Case {
        ActionChoice choice;
        bool record, argument, browse, pid;
    };
    const Case cases[] = {
        {ActionChoice::None, false, false, false, false},
        {ActionChoice::Keys, true, true, false, false},
        {ActionChoice::Program, false, true, true, true},
        {ActionChoice::FileOrAddress, false, true, true, false},
        {ActionChoice::WindowTopmost, false, false, false, false},
        {ActionChoice::WindowOpacity, false, false, false, false},
        {ActionChoice::MiniMode, false, false, false, false},
        {ActionChoice::Exit, false, false, false, false},
        {ActionChoice::Other, false, true, false, false},
    };
    for (const Case& c : cases) {
        for (ActionSlot slot : {ActionSlot::Click, ActionSlot::RightClick}) {
            SCOPED_TRACE(static_cast<int>(c.choice));
            SCOPED_TRACE(slotName(slot));
            ItemEditorContent content = keysItem();
            (slot == ActionSlot::Click ? content.click : content.rclick) = {c.choice, u"x"};
            window.show(content);
            EXPECT_TRUE(visible(slot, SlotControl::ChoiceList));
            EXPECT_EQ(visible(slot, SlotControl::RecordBox), c.record);
            EXPECT_EQ(visible(slot, SlotControl::RecordLabel), c.record);
            EXPECT_EQ(visible(slot, SlotControl::ArgumentBox), c.argument);
            EXPECT_EQ(visible(slot, SlotControl::ArgumentLabel), c.argument);
            EXPECT_EQ(visible(slot, SlotControl::BrowseButton), c.browse);
            EXPECT_EQ(visible(slot, SlotControl::PidButton), c.pid);

            // The right-most control of the row ends where the "清除" beside the recording box ends.
            const int rowEnd = placeOf(control(slot, SlotControl::ClearKeysButton)).right;
            const SlotControl last = c.pid      ? SlotControl::PidButton
                                     : c.browse ? SlotControl::BrowseButton
                                                : SlotControl::ArgumentBox;
            if (c.argument) {
                EXPECT_EQ(placeOf(control(slot, last)).right, rowEnd);
            }
            if (c.browse) {
                EXPECT_LT(placeOf(control(slot, SlotControl::ArgumentBox)).right,
                          placeOf(control(slot, SlotControl::BrowseButton)).left);
            }
        }
    }
    EXPECT_TRUE(events.log.empty());
}

TEST_F(ItemEditorWindowTest, ChoosingAKindOrTypingReportsTheDraftButTheWindowsOwnTextDoesNot) {
    choose(ActionSlot::Click, ActionChoice::FileOrAddress);
    EXPECT_TRUE(visible(ActionSlot::Click, SlotControl::BrowseButton));
    EXPECT_FALSE(visible(ActionSlot::Click, SlotControl::RecordBox));

    window.setArgument(ActionSlot::Click, u"C:\\docs\\a.txt");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::ArgumentBox), u"C:\\docs\\a.txt");
    type(control(ActionSlot::Click, SlotControl::ArgumentBox), L"x");  // typing goes on after the set text

    choose(ActionSlot::RightClick, ActionChoice::Exit);
    EXPECT_FALSE(visible(ActionSlot::RightClick, SlotControl::ArgumentBox));

    using Report = std::pair<ActionSlot, ActionDraft>;
    EXPECT_EQ(events.drafts, (std::vector<Report>{
                                 {ActionSlot::Click, {ActionChoice::FileOrAddress, u"^z"}},
                                 {ActionSlot::Click, {ActionChoice::FileOrAddress, u"C:\\docs\\a.txtx"}},
                                 {ActionSlot::RightClick, {ActionChoice::Exit, u"notepad.exe {pid}"}},
                             }));
}

TEST_F(ItemEditorWindowTest, TheRecordingBoxTakesEveryKeyAndReportsItInOrder) {
    HWND box = control(ActionSlot::Click, SlotControl::RecordBox);
    ::SetFocus(box);
    ASSERT_EQ(::GetFocus(), box);
    EXPECT_EQ(events.log, (std::vector<std::string>{"recording click"}));
    events.log.clear();

    const std::pair<UINT, WPARAM> keys[] = {
        {WM_KEYDOWN, VK_CONTROL},
        {WM_KEYDOWN, 'A'},
        {WM_KEYUP, 'A'},
        {WM_KEYUP, VK_CONTROL},
        // Alt with a key comes as system keys; Alt's release would open the window menu.
        {WM_SYSKEYDOWN, VK_MENU},
        {WM_SYSKEYDOWN, 'X'},
        {WM_SYSKEYUP, 'X'},
        {WM_SYSKEYUP, VK_MENU},
        {WM_SYSKEYDOWN, VK_F10},
        {WM_SYSKEYUP, VK_F10},
        // Enter is a key like any other here (Tab and Escape too, under Ctrl or Alt: below).
        {WM_KEYDOWN, VK_RETURN},
        {WM_KEYUP, VK_RETURN},
    };
    for (const auto& [message, key] : keys) post(box, message, key);
    pump();
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "click down 0x11",
                              "click down 0x41",
                              "click up 0x41",
                              "click up 0x11",
                              "click down 0x12",
                              "click down 0x58",
                              "click up 0x58",
                              "click up 0x12",
                              "click down 0x79",
                              "click up 0x79",
                              "click down 0x0D",
                              "click up 0x0D",
                          }));
    EXPECT_TRUE(window.handle());  // Enter did not press "确定",
    EXPECT_EQ(::GetFocus(), box);  // the focus stayed,
    EXPECT_EQ(text(box), u"");     // and nothing was typed into the box
    EXPECT_TRUE(events.inputs.empty());

    // The other slot's box reports as its own.
    events.log.clear();
    HWND other = control(ActionSlot::RightClick, SlotControl::RecordBox);
    choose(ActionSlot::RightClick, ActionChoice::Keys);
    events.log.clear();
    ::SetFocus(other);
    post(other, WM_KEYDOWN, VK_F5);
    pump();
    EXPECT_EQ(events.log, (std::vector<std::string>{"recording rclick", "rclick down 0x74"}));
}

TEST_F(ItemEditorWindowTest, TheRecordingBoxShowsTheKeysItIsGiven) {
    HWND box = control(ActionSlot::Click, SlotControl::RecordBox);
    EXPECT_TRUE(::GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY);
    window.setRecordedKeys(ActionSlot::Click, u"Ctrl+Shift+Z");
    EXPECT_EQ(text(box), u"Ctrl+Shift+Z");
    EXPECT_EQ(text(ActionSlot::RightClick, SlotControl::RecordBox), u"");
    window.setRecordedKeys(ActionSlot::Click, u"");
    EXPECT_EQ(text(box), u"");
    window.showActionProblem(ActionSlot::RightClick, u"无法发送这个按键");
    EXPECT_EQ(text(ActionSlot::RightClick, SlotControl::ProblemLine), u"无法发送这个按键");
    EXPECT_EQ(text(ActionSlot::Click, SlotControl::ProblemLine), u"");
    window.showProblem(u"名称不能为空");
    EXPECT_EQ(text(EditorProblemLine), u"名称不能为空");
}

// The box's face: the window's colour while it records, the read-only face otherwise, and
// the grey hint only while it is empty.
TEST_F(ItemEditorWindowTest, TheEmptyRecordingBoxShowsItsHintAndLooksLikeAnInputBox) {
    HWND box = control(ActionSlot::Click, SlotControl::RecordBox);
    struct Face {
        COLORREF corner;
        int grey;  // pixels in the hint's colour
    };
    const auto face = [&] {
        ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT r{};
        ::GetClientRect(box, &r);
        HDC dc = ::GetDC(box);
        Face seen{::GetPixel(dc, 1, 1), 0};
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (::GetPixel(dc, x, y) == ::GetSysColor(COLOR_GRAYTEXT)) ++seen.grey;
        ::ReleaseDC(box, dc);
        return seen;
    };
    // Read-only for the edit control only: it looks like any box that takes input, focused or not.
    Face idle = face();
    EXPECT_EQ(idle.corner, ::GetSysColor(COLOR_WINDOW));
    EXPECT_GT(idle.grey, 0);

    ::SetFocus(box);
    Face recording = face();
    EXPECT_EQ(recording.corner, ::GetSysColor(COLOR_WINDOW));
    EXPECT_GT(recording.grey, 0);

    window.setRecordedKeys(ActionSlot::Click, u"Ctrl+Z");
    EXPECT_EQ(face().grey, 0);
    ::SetFocus(control(CaptionBox));
    EXPECT_EQ(face().corner, ::GetSysColor(COLOR_WINDOW));
}

// At another resolution every control is placed again, the argument row as its kind lays it out.
TEST_F(ItemEditorWindowTest, ANewResolutionPlacesTheArgumentRowForItsKind) {
    choose(ActionSlot::Click, ActionChoice::FileOrAddress);
    RECT frame{};
    ::GetWindowRect(window.handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + (frame.right - frame.left) * 3 / 2,
                   frame.top + (frame.bottom - frame.top) * 3 / 2};
    ::SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    const auto width = [&](HWND w) { return placeOf(w).right - placeOf(w).left; };
    EXPECT_EQ(width(control(CaptionBox)), scaleToDpi(ItemEditorWindow::kClientWidth - 12 - 76, 144));
    const int rowEnd = placeOf(control(ActionSlot::Click, SlotControl::ClearKeysButton)).right;
    EXPECT_EQ(placeOf(control(ActionSlot::Click, SlotControl::BrowseButton)).right, rowEnd);
    EXPECT_LT(placeOf(control(ActionSlot::Click, SlotControl::ArgumentBox)).right,
              placeOf(control(ActionSlot::Click, SlotControl::BrowseButton)).left);
    EXPECT_EQ(placeOf(control(ActionSlot::RightClick, SlotControl::PidButton)).right,
              placeOf(control(ActionSlot::RightClick, SlotControl::ClearKeysButton)).right);
}

TEST_F(ItemEditorWindowTest, ConfirmReportsExactlyWhatTheControlsHold) {
    ::SetWindowTextW(control(CaptionBox), L"重做");
    ::SetWindowTextW(control(TipBox), L"");
    window.setIcon(u"icons\\redo.png", u"", u"");
    window.setSound(u"sounds\\redo.wav");
    choose(ActionSlot::Click, ActionChoice::Other);
    window.setArgument(ActionSlot::Click, u"window||top");
    choose(ActionSlot::RightClick, ActionChoice::MiniMode);
    events.log.clear();

    click(control(ConfirmButton));
    const ItemEditorInput expected{u"重做",
                                   u"",
                                   u"icons\\redo.png",
                                   u"sounds\\redo.wav",
                                   {ActionChoice::Other, u"window||top"},
                                   {ActionChoice::MiniMode, u"notepad.exe {pid}"}};
    EXPECT_EQ(events.inputs, (std::vector<ItemEditorInput>{expected}));
    EXPECT_TRUE(window.handle());  // the logic closes it, or keeps it open to say why not

    // Enter in a box confirms as the button does.
    ::SetFocus(control(TipBox));
    post(control(TipBox), WM_KEYDOWN, VK_RETURN);
    pump();
    EXPECT_EQ(events.log, (std::vector<std::string>{"ok", "ok"}));
}

// Every button but "确定" only reports; the logic decides what follows.
TEST_F(ItemEditorWindowTest, TheButtonsReportWhatWasPressed) {
    choose(ActionSlot::RightClick, ActionChoice::FileOrAddress);
    events.log.clear();
    const std::pair<HWND, std::string> buttons[] = {
        {control(CancelButton), "cancel"},
        {control(DeleteButton), "delete"},
        {control(MoveUpButton), "move up"},
        {control(IconBrowseButton), "choose icon click"},
        {control(SoundBrowseButton), "choose sound click"},
        {control(ActionSlot::RightClick, SlotControl::BrowseButton), "choose file rclick"},
    };
    for (const auto& [button, report] : buttons) {
        events.log.clear();
        click(button);
        EXPECT_EQ(events.log, (std::vector<std::string>{report}));
    }
    choose(ActionSlot::Click, ActionChoice::Program);
    events.log.clear();
    click(control(ActionSlot::Click, SlotControl::BrowseButton));
    EXPECT_EQ(events.log, (std::vector<std::string>{"choose program click"}));
    EXPECT_TRUE(window.handle());

    window.setMoveEnabled(true, true);
    events.log.clear();
    click(control(MoveDownButton));
    EXPECT_EQ(events.log, (std::vector<std::string>{"move down"}));
    // A button disabled under the focus hands it on rather than leaving the window without one.
    ::SetFocus(control(MoveDownButton));
    window.setMoveEnabled(true, false);
    EXPECT_FALSE(::IsWindowEnabled(control(MoveDownButton)));
    EXPECT_NE(::GetFocus(), control(MoveDownButton));
    EXPECT_TRUE(::IsChild(window.handle(), ::GetFocus()));
}

TEST_F(ItemEditorWindowTest, PidGoesInAtTheCaretOfTheProgramsCommandLine) {
    HWND box = control(ActionSlot::RightClick, SlotControl::ArgumentBox);
    window.setArgument(ActionSlot::RightClick, u"notepad.exe  /x");
    ::SendMessageW(box, EM_SETSEL, 12, 12);
    ::SetFocus(control(CaptionBox));  // pressing the button takes the focus from the box
    click(control(ActionSlot::RightClick, SlotControl::PidButton));
    EXPECT_EQ(text(box), u"notepad.exe {pid} /x");
    EXPECT_EQ(::GetFocus(), box);
    using Report = std::pair<ActionSlot, ActionDraft>;
    EXPECT_EQ(events.drafts,
              (std::vector<Report>{{ActionSlot::RightClick, {ActionChoice::Program, u"notepad.exe {pid} /x"}}}));

    // Right after the program's name it becomes the program's argument, not part of its name.
    window.setArgument(ActionSlot::RightClick, u"./Pidlens.exe");
    ::SendMessageW(box, EM_SETSEL, 13, 13);
    click(control(ActionSlot::RightClick, SlotControl::PidButton));
    EXPECT_EQ(text(box), u"./Pidlens.exe {pid}");
}

TEST_F(ItemEditorWindowTest, EscapeAndTheCloseButtonCloseOnceAndShowMakesItAnew) {
    HWND box = control(TipBox);
    ::SetFocus(box);
    post(box, WM_KEYDOWN, VK_ESCAPE);
    pump();
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(events.log, (std::vector<std::string>{"closing"}));
    window.close();  // already gone: nothing more
    EXPECT_EQ(events.log, (std::vector<std::string>{"closing"}));

    window.show(keysItem());
    ASSERT_TRUE(window.handle());
    EXPECT_EQ(text(CaptionBox), u"撤销");
    ::SetFocus(control(ActionSlot::Click, SlotControl::RecordBox));  // the new window's boxes record too
    events.log.clear();
    ::SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(events.log, (std::vector<std::string>{"closing"}));
}

TEST(ItemEditorWindowLifetime, GoingWithItsObjectReportsNothing) {
    RecordingEvents events;
    {
        ItemEditorWindow window(nullptr, nullptr);
        window.bind(events);
        window.show(keysItem());
        ASSERT_TRUE(window.handle());
        ::SetFocus(::GetDlgItem(window.handle(), slotControlId(ActionSlot::Click, SlotControl::RecordBox)));
        events.log.clear();
    }
    EXPECT_TRUE(events.log.empty());
}

class ItemEditorPreviewTest : public ItemEditorWindowTest {
protected:
    test_support::TempDirectory folder{u"tolvane_item_editor_"};
    std::u16string png = folder.file(u"red.png");
    std::u16string notImage = folder.file(u"note.png");

    void SetUp() override {
        ItemEditorWindowTest::SetUp();
        // A red square on a clear ground: a picture without alpha would lose its corner's colour.
        write(png, test_images::pngOf(test_images::Picture(48, 48, 0x00000000).fill(8, 8, 40, 40, 0xFFE00000)));
        write(notImage, "not an image");
    }
    void TearDown() override {
        folder.remove({u"red.png", u"note.png"});
        ItemEditorWindowTest::TearDown();
    }
    static void write(const std::u16string& path, const std::string& bytes) {
        ASSERT_FALSE(bytes.empty());
        HANDLE file = ::CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    COLORREF middleOfPreview() {
        HWND image = control(IconPreviewImage);
        ::UpdateWindow(window.handle());
        ::RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT r{};
        ::GetClientRect(image, &r);
        HDC dc = ::GetDC(image);
        const COLORREF color = ::GetPixel(dc, r.right / 2, r.bottom / 2);
        ::ReleaseDC(image, dc);
        return color;
    }
};

TEST_F(ItemEditorPreviewTest, ShowsTheIconFileOrNothing) {
    window.setIcon(u"icons\\red.png", png, u"");
    EXPECT_TRUE(window.previewShown());
    EXPECT_EQ(text(IconBox), u"icons\\red.png");
    EXPECT_EQ(middleOfPreview(), RGB(0xE0, 0, 0));

    const std::u16string noPicture[] = {u"", notImage, folder.file(u"missing.png")};
    for (const std::u16string& path : noPicture) {
        window.setIcon(u"icons\\x.png", path, u"");
        EXPECT_FALSE(window.previewShown()) << toWide(path).size();
        EXPECT_EQ(middleOfPreview(), ::GetSysColor(COLOR_BTNFACE));
    }

    ItemEditorContent content = keysItem();
    content.iconPreview = png;
    window.show(content);
    EXPECT_TRUE(window.previewShown());
    EXPECT_TRUE(events.log.empty());
}

}  // namespace
}  // namespace tolvane::win32
