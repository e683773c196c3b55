// Shows the item editor over a stand-in bar, to look at under Wine:
//   item_editor_probe [SECONDS [keys|program [ICON.png]]]
// "keys" (the default): a left click recording Ctrl+Shift+Z in its focused box, a right
// click whose recording has a problem, the icon's preview. "program": a group header whose
// left click starts a program with its {pid}, the right click's empty recording box focused
// with its hint, and a problem line for the window. The events are printed. Ends after SECONDS (default 10) or
// when the window closes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "win32/base/message_loop.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/item_editor/item_editor_window.hpp"

using namespace tolvane;
using editing::ActionChoice;
using editing::ActionSlot;

namespace {

const char* slotName(ActionSlot slot) { return slot == ActionSlot::Click ? "click" : "rclick"; }

class PrintingEvents final : public editing::ItemEditorEvents {
public:
    void recordingStarted(ActionSlot slot) override { std::printf("recording %s\n", slotName(slot)); }
    void clearKeysClicked(ActionSlot slot) override { std::printf("clear %s\n", slotName(slot)); }
    void captionChanged(std::u16string_view) override { std::printf("caption\n"); }
    void keyEvent(ActionSlot slot, editing::RecordedKeyEvent event) override {
        std::printf("%s key 0x%02X %s\n", slotName(slot), event.key, event.down ? "down" : "up");
    }
    void argumentChanged(ActionSlot slot, const editing::ActionDraft& draft) override {
        std::printf("argument %s kind %d\n", slotName(slot), static_cast<int>(draft.choice));
    }
    void chooseClicked(editing::FileChoice choice, ActionSlot slot) override {
        std::printf("choose %d %s\n", static_cast<int>(choice), slotName(slot));
    }
    void okClicked(const editing::ItemEditorInput&) override { std::printf("ok\n"); }
    void deleteClicked() override { std::printf("delete\n"); }
    void moveClicked(editing::MoveDirection direction) override {
        std::printf("move %s\n", direction == editing::MoveDirection::Up ? "up" : "down");
    }
    void cancelClicked() override { std::printf("cancel\n"); }
    void closing() override {
        std::printf("closed\n");
        ::PostQuitMessage(0);
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int seconds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
    const bool program = argc > 2 && std::wstring(argv[2]) == L"program";
    const std::u16string icon = argc > 3 ? win32::fromWide(argv[3]) : std::u16string();
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    HWND bar = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"bar", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                 40, 120, 64, 320, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    PrintingEvents events;
    win32::ItemEditorWindow window(bar, ::GetModuleHandleW(nullptr));
    window.bind(events);
    const editing::ItemEditorContent content{
        .isGroup = program,
        .caption = program ? u"记事本" : u"重做",
        .tip = program ? u"在记事本里打开当前程序的信息" : u"重做上一步撤销的操作",
        .icon = u"icons\\copy.png",
        .iconPreview = icon,
        .sound = program ? u"" : u"sounds\\click.wav",
        .click = program ? editing::ActionDraft{ActionChoice::Program, u"notepad.exe {pid}"}
                         : editing::ActionDraft{ActionChoice::Keys, u"^+z"},
        .rclick = {ActionChoice::Keys, u""},
        .canMoveUp = true,
        .canMoveDown = !program,
    };
    window.show(content);
    if (program) {
        window.showProblem(u"名称不能为空");
    } else {
        window.setRecordedKeys(ActionSlot::Click, u"Ctrl+Shift+Z");
        window.setRecordedKeys(ActionSlot::RightClick, u"Win+E");
        window.showActionProblem(ActionSlot::RightClick, u"按键里不能有 Win 键");
    }
    const auto focused = program ? ActionSlot::RightClick : ActionSlot::Click;
    ::SetFocus(::GetDlgItem(window.handle(), win32::slotControlId(focused, win32::SlotControl::RecordBox)));
    ::SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
               [](HWND, UINT, UINT_PTR, DWORD) { ::PostQuitMessage(0); });
    const int code = win32::runMessageLoop();
    ::DestroyWindow(bar);
    return code;
}
