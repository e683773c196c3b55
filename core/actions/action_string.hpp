#pragma once
// An action text as a preset stores it: fields separated by "||", the first naming
// the verb and the second its argument; further fields are ignored. Verbs and
// arguments are compared exactly, letter case included.
#include <string>
#include <string_view>

namespace tolvane::actions {

// Separator of the fields of an action text.
inline constexpr std::u16string_view kActionFieldSeparator = u"||";

// What one action text asks for.
enum class ActionKind {
    Nothing,         // empty text, unknown verb, unknown argument, or a verb without its argument
    ExitProgram,     // "self||exit"
    ToggleMiniMode,  // "self||mini"
    SendKeys,        // "key||text": argument is the key notation
    RunProgram,      // "run||command line": argument is the command line before rewriting
    OpenWithShell,   // "web||address or file": argument is what the shell opens
    ToggleTopmost,   // "window||top"
    StepOpacity,     // "window||opacity"
};

struct PlannedAction {
    ActionKind kind = ActionKind::Nothing;
    std::u16string argument;  // for SendKeys, RunProgram and OpenWithShell

    friend bool operator==(const PlannedAction&, const PlannedAction&) = default;
};

// The verb (field 1) and argument (field 2) of an action text; the argument is empty
// when the text has no second field.
struct ActionFields {
    std::u16string verb;
    std::u16string argument;
    bool hasArgument = false;

    friend bool operator==(const ActionFields&, const ActionFields&) = default;
};

// Splits an action text into its first two fields. The text before each "||" is a
// field, also when empty; the rest after the last "||" is a field only when not empty.
[[nodiscard]] ActionFields splitActionText(std::u16string_view text);

// What the action text asks for, by the verb table. A verb without its argument does
// nothing: "web" alone would otherwise open the current folder.
[[nodiscard]] PlannedAction planAction(std::u16string_view text);

}  // namespace tolvane::actions
