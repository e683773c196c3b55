#include "core/editing/action_choice.hpp"

#include "core/actions/action_string.hpp"

namespace tolvane::editing {
namespace {

using actions::kActionFieldSeparator;

// The kinds written as one fixed text.
struct FixedAction {
    ActionChoice choice;
    std::u16string_view text;
};
constexpr FixedAction kFixedActions[] = {
    {ActionChoice::WindowTopmost, u"window||top"},
    {ActionChoice::WindowOpacity, u"window||opacity"},
    {ActionChoice::MiniMode, u"self||mini"},
    {ActionChoice::Exit, u"self||exit"},
};

// The kinds written as a verb and the argument box.
struct VerbAction {
    ActionChoice choice;
    std::u16string_view verb;
};
constexpr VerbAction kVerbActions[] = {
    {ActionChoice::Keys, u"key"},
    {ActionChoice::Program, u"run"},
    {ActionChoice::FileOrAddress, u"web"},
};

ActionDraft other(std::u16string_view text) { return {ActionChoice::Other, std::u16string(text)}; }

}  // namespace

std::u16string_view actionChoiceCaption(ActionChoice choice) {
    switch (choice) {
        case ActionChoice::None:
            return u"无";
        case ActionChoice::Keys:
            return u"按键";
        case ActionChoice::Program:
            return u"启动程序";
        case ActionChoice::FileOrAddress:
            return u"打开文件或网址";
        case ActionChoice::WindowTopmost:
            return u"窗口置顶";
        case ActionChoice::WindowOpacity:
            return u"窗口透明度";
        case ActionChoice::MiniMode:
            return u"迷你模式";
        case ActionChoice::Exit:
            return u"退出";
        case ActionChoice::Other:
            return u"其他";
    }
    return u"";
}

bool takesArgument(ActionChoice choice) {
    return choice == ActionChoice::Keys || choice == ActionChoice::Program || choice == ActionChoice::FileOrAddress ||
           choice == ActionChoice::Other;
}

ActionDraft draftOf(std::u16string_view text) {
    if (text.empty()) return {};
    for (const auto& fixed : kFixedActions)
        if (text == fixed.text) return {fixed.choice, {}};
    const std::size_t separator = text.find(kActionFieldSeparator);
    if (separator == std::u16string_view::npos) return other(text);
    const std::u16string_view verb = text.substr(0, separator);
    const std::u16string_view argument = text.substr(separator + kActionFieldSeparator.size());
    // A further field or an empty argument could not be written back from the box alone.
    if (argument.empty() || argument.find(kActionFieldSeparator) != std::u16string_view::npos) return other(text);
    for (const auto& action : kVerbActions)
        if (verb == action.verb) return {action.choice, std::u16string(argument)};
    return other(text);
}

std::u16string actionText(const ActionDraft& draft) {
    for (const auto& fixed : kFixedActions)
        if (draft.choice == fixed.choice) return std::u16string(fixed.text);
    for (const auto& action : kVerbActions) {
        if (draft.choice != action.choice) continue;
        if (draft.argument.empty()) return {};
        std::u16string text(action.verb);
        text += kActionFieldSeparator;
        text += draft.argument;
        return text;
    }
    if (draft.choice == ActionChoice::Other) return draft.argument;
    return {};
}

}  // namespace tolvane::editing
