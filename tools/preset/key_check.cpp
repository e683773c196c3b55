#include "tools/preset/key_check.hpp"

#include <algorithm>
#include <map>

#include "core/actions/key_notation.hpp"
#include "core/actions/shortcut_words.hpp"
#include "core/actions/virtual_keys.hpp"
#include "core/text/encoding.hpp"
#include "core/text/nearest_name.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::preset {
namespace {

using actions::KeyEvent;
using actions::KeyEventType;
using actions::KeyNotationErrorCode;

std::string utf8(std::u16string_view units) { return text::utf16ToUtf8(units); }
using tools::inQuotes;

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
std::u16string upperCase(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

constexpr std::string_view kLiteralHint =
    "; to type one of + ^ % ~ { } ( ) itself, write it in braces: {+} {^} {%} {~} {{} {}} {(} {)}";

// The names braces accept, F1 to F16 included.
std::vector<std::u16string> allKeyNames() {
    std::vector<std::u16string> names;
    for (std::u16string_view name : actions::keyNotationNames()) names.emplace_back(name);
    for (int n = 1; n <= actions::kFunctionKeyCount; ++n) names.push_back(u"F" + text::utf8ToUtf16(std::to_string(n)));
    return names;
}

std::string nameList() {
    std::vector<std::u16string> names;
    for (std::u16string_view name : actions::keyNotationNames()) names.emplace_back(name);
    names.push_back(u"F1 to F16");
    std::sort(names.begin(), names.end());
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += utf8(names[i]);
    }
    return out;
}

// Names from other key notations, and what this one writes for them.
struct Alias {
    std::u16string_view written;  // upper case
    std::string_view advice;      // after "; " in a message
};
constexpr Alias kAliases[] = {
    {u"RETURN", "did you mean {ENTER}?"},
    {u"ESCAPE", "did you mean {ESC}?"},
    {u"PAGEUP", "did you mean {PGUP}?"},
    {u"PAGEDOWN", "did you mean {PGDN}?"},
    {u"PGDOWN", "did you mean {PGDN}?"},
    {u"PRINTSCREEN", "did you mean {PRTSC}?"},
    {u"PRTSCR", "did you mean {PRTSC}?"},
    {u"BACK", "did you mean {BACKSPACE}?"},
    {u"CAPS", "did you mean {CAPSLOCK}?"},
    {u"SCROLL", "did you mean {SCROLLLOCK}?"},
    {u"ARROWUP", "did you mean {UP}?"},
    {u"ARROWDOWN", "did you mean {DOWN}?"},
    {u"ARROWLEFT", "did you mean {LEFT}?"},
    {u"ARROWRIGHT", "did you mean {RIGHT}?"},
    {u"SPACE", "a blank is typed as itself: write \" \""},
    {u"SPACEBAR", "a blank is typed as itself: write \" \""},
    {u"SPC", "a blank is typed as itself: write \" \""},
    {u"CTRL", "Ctrl is written ^ before the key, as in ^c"},
    {u"CONTROL", "Ctrl is written ^ before the key, as in ^c"},
    {u"SHIFT", "Shift is written + before the key, as in +a"},
    {u"ALT", "Alt is written % before the key, as in %f"},
    {u"WIN", "the Windows key cannot be sent"},
    {u"WINDOWS", "the Windows key cannot be sent"},
    {u"LWIN", "the Windows key cannot be sent"},
    {u"RWIN", "the Windows key cannot be sent"},
    {u"PLUS", "a literal + is written {+}"},
};

std::string unknownNameAdvice(std::u16string_view name) {
    std::u16string wanted = upperCase(name);
    for (const Alias& alias : kAliases) {
        if (alias.written == wanted) return "; " + std::string(alias.advice);
    }
    std::vector<std::u16string> names = allKeyNames();
    std::vector<std::u16string_view> candidates(names.begin(), names.end());
    if (auto near = text::nearestName(name, candidates)) return "; did you mean {" + utf8(*near) + "}?";
    return {};
}

// The name of a key as messages show it: "Ctrl", "Z", "F5", "ENTER".
std::string keyName(std::uint16_t key) {
    switch (key) {
        case actions::vk::kShift:
            return "Shift";
        case actions::vk::kControl:
            return "Ctrl";
        case actions::vk::kMenu:
            return "Alt";
        case actions::vk::kSpace:
            return "Space";
    }
    if ((key >= actions::vk::kLetterA && key < actions::vk::kLetterA + 26) ||
        (key >= actions::vk::kDigit0 && key < actions::vk::kDigit0 + 10)) {
        return std::string(1, static_cast<char>(key));
    }
    static const std::map<std::uint16_t, std::string> named = [] {
        std::map<std::uint16_t, std::string> map;
        for (const std::u16string& name : allKeyNames()) {
            actions::KeySequence sequence = actions::parseKeyNotation(u"{" + name + u"}");
            if (!sequence.error && !sequence.events.empty()) map.emplace(sequence.events[0].value, utf8(name));
        }
        return map;
    }();
    auto found = named.find(key);
    return found != named.end() ? found->second : "key " + std::to_string(key);
}

bool isModifier(std::uint16_t key) {
    return key == actions::vk::kShift || key == actions::vk::kControl || key == actions::vk::kMenu;
}

// What the events send, in words: typed texts quoted, chords as Shift+Z.
std::string describeSent(const std::vector<KeyEvent>& events) {
    std::vector<std::string> pieces;
    std::u16string typed;
    std::vector<std::uint16_t> held;
    auto flush = [&] {
        if (!typed.empty()) pieces.push_back(inQuotes(typed));
        typed.clear();
    };
    for (const KeyEvent& event : events) {
        if (event.type == KeyEventType::Text) {
            typed.push_back(static_cast<char16_t>(event.value));
        } else if (isModifier(event.value)) {
            if (event.type == KeyEventType::KeyDown) {
                flush();
                held.push_back(event.value);
            } else {
                held.erase(std::remove(held.begin(), held.end(), event.value), held.end());
            }
        } else if (event.type == KeyEventType::KeyDown) {
            flush();
            std::string chord;
            for (std::uint16_t modifier : held) chord += keyName(modifier) + "+";
            pieces.push_back(chord + keyName(event.value));
        }
    }
    flush();
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i > 0 ? ", then " : "") + pieces[i];
    return out;
}

std::string refusal(std::u16string_view keys, const actions::KeyNotationError& error) {
    std::string message = "the keys " + inQuotes(keys) +
                          " are not sent: " + std::string(actions::describeKeyNotationError(error.code)) +
                          " at character " + std::to_string(error.position + 1);
    switch (error.code) {
        case KeyNotationErrorCode::UnknownKeyName: {
            std::u16string_view inside = keys.substr(error.position + 1);
            inside = inside.substr(0, inside.find(u'}'));
            std::u16string_view name = inside.substr(0, inside.find(u' ', 1));
            return message + "; " + inQuotes(name) + " is no key name" + unknownNameAdvice(name) + "; the names are " +
                   nameList();
        }
        case KeyNotationErrorCode::BadRepeatCount:
        case KeyNotationErrorCode::RepeatTooLarge:
            return message;
        default:
            return message + std::string(kLiteralHint);
    }
}

}  // namespace

std::vector<std::string> keyMessages(std::u16string_view keys) {
    actions::KeySequence sequence = actions::parseKeyNotation(keys);
    const actions::ShortcutWords words = actions::shortcutWordsIn(keys);
    std::string modifierAdvice;
    if (words.namesModifiers) {
        modifierAdvice = "Ctrl, Shift and Alt are written ^, + and % before the key" +
                         (words.inNotation ? ", as in " + inQuotes(*words.inNotation) : std::string()) +
                         (words.namesWindowsKey ? "; the Windows key cannot be sent" : "");
    }
    if (sequence.error) {
        return {refusal(keys, *sequence.error) + (modifierAdvice.empty() ? "" : "; " + modifierAdvice)};
    }
    if (words.namesModifiers) {
        return {"the keys " + inQuotes(keys) + " send " + describeSent(sequence.events) +
                ", not a shortcut: " + modifierAdvice};
    }
    if (actions::isBareKeyName(keys)) {
        return {"the keys " + inQuotes(keys) + " type the characters " + inQuotes(keys) + "; to press the key write " +
                inQuotes(actions::bracedKeyName(keys))};
    }
    return {};
}

std::vector<std::string> keyNotes(std::u16string_view keys) {
    if (keys.size() != 1 || keys[0] < u'A' || keys[0] > u'Z') return {};
    const std::string letter(1, static_cast<char>(keys[0]));
    const std::string small(1, static_cast<char>(keys[0] - u'A' + u'a'));
    return {"the keys \"" + letter + "\" type Shift+" + letter + " (a capital letter); write " + small + " for the " +
            letter + " key"};
}

}  // namespace tolvane::preset
