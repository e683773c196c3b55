#include "core/actions/shortcut_words.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/actions/key_notation.hpp"

namespace tolvane::actions {
namespace {

char16_t upperLetter(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string inUpperCase(std::u16string_view text) {
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperLetter);
    return out;
}

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The names braces accept, F1 to F16 included.
bool isKeyName(std::u16string_view upperName) {
    std::vector<std::u16string_view> names = keyNotationNames();
    if (std::find(names.begin(), names.end(), upperName) != names.end()) return true;
    if (upperName.size() < 2 || upperName.front() != u'F') return false;
    int number = 0;
    for (char16_t c : upperName.substr(1)) {
        if (c < u'0' || c > u'9' || number > kFunctionKeyCount) return false;
        number = number * 10 + (c - u'0');
    }
    return upperName[1] != u'0' && number >= 1 && number <= kFunctionKeyCount;
}

struct ModifierWord {
    std::u16string_view word;  // upper case
    char16_t notation;         // 0: cannot be sent
};
constexpr ModifierWord kModifierWords[] = {{u"CTRL", u'^'}, {u"CONTROL", u'^'}, {u"CTL", u'^'}, {u"SHIFT", u'+'},
                                           {u"ALT", u'%'},  {u"WIN", 0},        {u"CMD", 0}};

const ModifierWord* modifierWord(std::u16string_view word) {
    std::u16string wanted = inUpperCase(word);
    for (const ModifierWord& m : kModifierWords) {
        if (m.word == wanted) return &m;
    }
    return nullptr;
}

// "ctrl+shift+s" in this notation ("^+s"); nothing when the text is not of that form or
// names the Windows key.
std::optional<std::u16string> translated(std::u16string_view keys) {
    std::u16string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t separator = keys.find_first_of(u"+-", start + 1);
        if (separator == std::u16string_view::npos) break;
        const ModifierWord* modifier = modifierWord(keys.substr(start, separator - start));
        if (modifier == nullptr || modifier->notation == 0) return std::nullopt;
        out.push_back(modifier->notation);
        start = separator + 1;
    }
    std::u16string_view key = keys.substr(start);
    if (key.size() == 1) {
        char16_t c = key[0];
        if (std::u16string_view(u"+^%~{}()").find(c) != std::u16string_view::npos) return out + u"{" + c + u"}";
        return out + static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    if (!isKeyName(inUpperCase(key))) return std::nullopt;
    return out + bracedKeyName(key);
}

}  // namespace

ShortcutWords shortcutWordsIn(std::u16string_view keys) {
    ShortcutWords words;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!isAsciiLetter(keys[i]) || (i > 0 && isAsciiLetter(keys[i - 1]))) continue;
        std::size_t end = i;
        while (end < keys.size() && isAsciiLetter(keys[end])) ++end;
        if (end < keys.size() && (keys[end] == u'+' || keys[end] == u'-')) {
            if (const ModifierWord* modifier = modifierWord(keys.substr(i, end - i))) {
                words.namesModifiers = true;
                words.namesWindowsKey = words.namesWindowsKey || modifier->notation == 0;
            }
        }
        i = end;
    }
    if (words.namesModifiers) words.inNotation = translated(keys);
    return words;
}

bool isBareKeyName(std::u16string_view keys) { return keys.size() >= 2 && isKeyName(inUpperCase(keys)); }

std::u16string bracedKeyName(std::u16string_view name) { return u"{" + inUpperCase(name) + u"}"; }

}  // namespace tolvane::actions
