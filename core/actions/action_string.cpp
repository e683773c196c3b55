#include "core/actions/action_string.hpp"

namespace tolvane::actions {

ActionFields splitActionText(std::u16string_view text) {
    ActionFields fields;
    const std::size_t first = text.find(kActionFieldSeparator);
    if (first == std::u16string_view::npos) {
        fields.verb = std::u16string(text);
        return fields;
    }
    fields.verb = std::u16string(text.substr(0, first));
    const std::u16string_view rest = text.substr(first + kActionFieldSeparator.size());
    const std::size_t second = rest.find(kActionFieldSeparator);
    if (second != std::u16string_view::npos) {
        fields.argument = std::u16string(rest.substr(0, second));
        fields.hasArgument = true;
    } else if (!rest.empty()) {
        fields.argument = std::u16string(rest);
        fields.hasArgument = true;
    }
    return fields;
}

PlannedAction planAction(std::u16string_view text) {
    const ActionFields fields = splitActionText(text);
    // An empty second field ("run||||x") is as good as none: there is nothing to act on.
    if (!fields.hasArgument || fields.argument.empty()) return {};
    const std::u16string& verb = fields.verb;
    const std::u16string& argument = fields.argument;
    if (verb == u"self") {
        if (argument == u"exit") return {ActionKind::ExitProgram, {}};
        if (argument == u"mini") return {ActionKind::ToggleMiniMode, {}};
        return {};
    }
    if (verb == u"key") return {ActionKind::SendKeys, argument};
    if (verb == u"run") return {ActionKind::RunProgram, argument};
    if (verb == u"web") return {ActionKind::OpenWithShell, argument};
    if (verb == u"window") {
        if (argument == u"top") return {ActionKind::ToggleTopmost, {}};
        if (argument == u"opacity") return {ActionKind::StepOpacity, {}};
        return {};
    }
    return {};
}

}  // namespace tolvane::actions
