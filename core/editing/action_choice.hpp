#pragma once
// An action text as the editor offers it: a kind chosen from a list and the text of the
// argument box. Texts the list cannot show exactly (an unknown verb, extra fields, a
// verb without its argument) are "other" and kept as they are, so opening and
// confirming the editor never changes an action the user did not touch.
#include <string>
#include <string_view>

namespace tolvane::editing {

// In the order the editor's list shows them.
enum class ActionChoice {
    None,           // no action
    Keys,           // "key||NOTATION"
    Program,        // "run||COMMAND LINE"
    FileOrAddress,  // "web||FILE OR ADDRESS"
    WindowTopmost,  // "window||top"
    WindowOpacity,  // "window||opacity"
    MiniMode,       // "self||mini"
    Exit,           // "self||exit"
    Other,          // the whole action text, as written
};

struct ActionDraft {
    ActionChoice choice = ActionChoice::None;
    std::u16string argument;  // for Keys, Program, FileOrAddress; the whole text for Other

    bool operator==(const ActionDraft&) const = default;
};

// The list's caption of a kind: "无", "按键", "启动程序", "打开文件或网址", "窗口置顶",
// "窗口透明度", "迷你模式", "退出", "其他".
[[nodiscard]] std::u16string_view actionChoiceCaption(ActionChoice choice);
// Whether the kind takes an argument (and shows its box).
[[nodiscard]] bool takesArgument(ActionChoice choice);

// The draft of an action text; draftOf(actionText(d)) == d for every draft that
// actionText accepts, and actionText(draftOf(t)) == t for every text.
[[nodiscard]] ActionDraft draftOf(std::u16string_view actionText);
// The action text of a draft: empty for None.
[[nodiscard]] std::u16string actionText(const ActionDraft& draft);

}  // namespace tolvane::editing
