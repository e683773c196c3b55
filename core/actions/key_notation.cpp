#include "core/actions/key_notation.hpp"

#include <algorithm>
#include <utility>

#include "core/actions/virtual_keys.hpp"

namespace tolvane::actions {
namespace {

struct NamedKey {
    std::u16string_view name;  // upper case
    std::uint16_t key;
};

constexpr NamedKey kNamedKeys[] = {
    {u"ENTER", vk::kReturn},
    {u"TAB", vk::kTab},
    {u"BACKSPACE", vk::kBack},
    {u"BS", vk::kBack},
    {u"BKSP", vk::kBack},
    {u"DEL", vk::kDelete},
    {u"DELETE", vk::kDelete},
    {u"ESC", vk::kEscape},
    {u"HOME", vk::kHome},
    {u"END", vk::kEnd},
    {u"PGUP", vk::kPrior},
    {u"PGDN", vk::kNext},
    {u"UP", vk::kUp},
    {u"DOWN", vk::kDown},
    {u"LEFT", vk::kLeft},
    {u"RIGHT", vk::kRight},
    {u"INSERT", vk::kInsert},
    {u"INS", vk::kInsert},
    {u"CAPSLOCK", vk::kCapital},
    {u"NUMLOCK", vk::kNumLock},
    {u"SCROLLLOCK", vk::kScroll},
    {u"BREAK", vk::kCancel},
    {u"PRTSC", vk::kSnapshot},
    {u"HELP", vk::kHelp},
    {u"ADD", vk::kAdd},
    {u"SUBTRACT", vk::kSubtract},
    {u"MULTIPLY", vk::kMultiply},
    {u"DIVIDE", vk::kDivide},
};

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool namesEqual(std::u16string_view a, std::u16string_view upper) {
    return a.size() == upper.size() &&
           std::equal(a.begin(), a.end(), upper.begin(), [](char16_t x, char16_t y) { return asciiUpper(x) == y; });
}

std::optional<std::uint16_t> namedKey(std::u16string_view name) {
    for (const auto& named : kNamedKeys)
        if (namesEqual(name, named.name)) return named.key;
    // F1..F16, without leading zeros.
    if (name.size() >= 2 && name.size() <= 3 && asciiUpper(name[0]) == u'F' && name[1] != u'0' &&
        std::all_of(name.begin() + 1, name.end(), isDigit)) {
        int number = 0;
        for (char16_t d : name.substr(1)) number = number * 10 + (d - u'0');
        if (number <= kFunctionKeyCount) return static_cast<std::uint16_t>(vk::kF1 + number - 1);
    }
    return std::nullopt;
}

// The key that types c on every keyboard layout. Under a modifier a character goes
// as its key, so that "^c" is Ctrl+C to the target rather than a typed "c"; capitals
// give the same key as small letters.
std::optional<std::uint16_t> layoutFreeKey(char16_t c) {
    char16_t upper = asciiUpper(c);
    if (upper >= u'A' && upper <= u'Z') return static_cast<std::uint16_t>(vk::kLetterA + (upper - u'A'));
    if (isDigit(c)) return static_cast<std::uint16_t>(vk::kDigit0 + (c - u'0'));
    if (c == u' ') return vk::kSpace;
    return std::nullopt;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units of the character starting at text[i]: two for a surrogate pair, else one.
std::size_t characterLength(std::u16string_view text, std::size_t i) {
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

// What one step types: a virtual key, or a character (one or two UTF-16 units).
struct Stroke {
    std::uint16_t key = 0;
    std::u16string_view character;
};

class Parser {
public:
    explicit Parser(std::u16string_view text) : text_(text) {}

    KeySequence run() {
        std::size_t i = 0;
        while (i < text_.size() && !error_) i = step(i);
        if (!error_ && !pending_.empty()) fail(KeyNotationErrorCode::ModifierWithoutKey, pendingAt_);
        if (!error_ && !groups_.empty()) fail(KeyNotationErrorCode::UnclosedGroup, groups_.back().open);
        if (error_) return {{}, error_};
        return {std::move(events_), std::nullopt};
    }

private:
    // A parenthesised group and the modifiers it pressed (not those already held outside it).
    struct Group {
        std::vector<std::uint16_t> pressed;
        std::size_t open = 0;
    };

    // Reads the part starting at text[i]; returns where the next part starts.
    std::size_t step(std::size_t i) {
        switch (text_[i]) {
            case u'+':
                return addModifier(vk::kShift, i);
            case u'^':
                return addModifier(vk::kControl, i);
            case u'%':
                return addModifier(vk::kMenu, i);
            case u'~':
                type({vk::kReturn, {}}, 1);
                return i + 1;
            case u'(':
                groups_.push_back({pressPending(), i});
                return i + 1;
            case u')':
                closeGroup(i);
                return i + 1;
            case u'{':
                return braced(i);
            case u'}':
                fail(KeyNotationErrorCode::UnexpectedCloseBrace, i);
                return i + 1;
            default: {
                std::size_t length = characterLength(text_, i);
                type({0, text_.substr(i, length)}, 1);
                return i + length;
            }
        }
    }

    std::size_t addModifier(std::uint16_t key, std::size_t i) {
        if (pending_.empty()) pendingAt_ = i;
        if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) pending_.push_back(key);
        return i + 1;
    }

    void closeGroup(std::size_t i) {
        if (!pending_.empty()) return fail(KeyNotationErrorCode::ModifierWithoutKey, pendingAt_);
        if (groups_.empty()) return fail(KeyNotationErrorCode::UnexpectedCloseGroup, i);
        release(groups_.back().pressed);
        groups_.pop_back();
    }

    // "{name}" or "{name count}"; the name has at least one character, so "{}}" names "}".
    std::size_t braced(std::size_t open) {
        std::size_t nameStart = open + 1;
        std::size_t close = nameStart < text_.size() ? text_.find(u'}', nameStart + 1) : std::u16string_view::npos;
        if (close == std::u16string_view::npos) {
            fail(KeyNotationErrorCode::UnclosedBrace, open);
            return text_.size();
        }
        std::u16string_view inside = text_.substr(nameStart, close - nameStart);
        std::size_t blank = inside.find(u' ', 1);
        std::u16string_view name = inside.substr(0, blank);
        std::uint32_t count = 1;
        if (blank != std::u16string_view::npos) {
            std::u16string_view digits = inside.substr(blank + 1);
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
                fail(KeyNotationErrorCode::BadRepeatCount, open);
                return close + 1;
            }
            count = 0;
            for (char16_t d : digits)
                if (count <= kMaxKeyRepeat) count = count * 10 + (d - u'0');
            if (count > kMaxKeyRepeat) {
                fail(KeyNotationErrorCode::RepeatTooLarge, open);
                return close + 1;
            }
        }
        if (characterLength(name, 0) == name.size()) {
            type({0, name}, count);
        } else if (auto key = namedKey(name)) {
            type({*key, {}}, count);
        } else {
            fail(KeyNotationErrorCode::UnknownKeyName, open);
        }
        return close + 1;
    }

    // Types a stroke count times under the pending modifiers, then releases them.
    void type(Stroke stroke, std::uint32_t count) {
        std::vector<std::uint16_t> pressed = pressPending();
        bool modified = !pressed.empty() ||
                        std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return !g.pressed.empty(); });
        if (modified && stroke.key == 0 && stroke.character.size() == 1) {
            if (auto key = layoutFreeKey(stroke.character[0])) stroke.key = *key;
        }
        for (std::uint32_t n = 0; n < count; ++n) {
            if (stroke.key != 0) {
                events_.push_back({KeyEventType::KeyDown, stroke.key});
                events_.push_back({KeyEventType::KeyUp, stroke.key});
            } else {
                for (char16_t unit : stroke.character) events_.push_back({KeyEventType::Text, unit});
            }
        }
        release(pressed);
    }

    bool isHeld(std::uint16_t key) const {
        return std::any_of(groups_.begin(), groups_.end(), [key](const Group& g) {
            return std::find(g.pressed.begin(), g.pressed.end(), key) != g.pressed.end();
        });
    }

    // Presses the pending modifiers that no enclosing group holds already.
    std::vector<std::uint16_t> pressPending() {
        std::vector<std::uint16_t> pressed;
        for (std::uint16_t key : pending_) {
            if (isHeld(key)) continue;
            events_.push_back({KeyEventType::KeyDown, key});
            pressed.push_back(key);
        }
        pending_.clear();
        return pressed;
    }

    void release(const std::vector<std::uint16_t>& pressed) {
        for (auto it = pressed.rbegin(); it != pressed.rend(); ++it) events_.push_back({KeyEventType::KeyUp, *it});
    }

    void fail(KeyNotationErrorCode code, std::size_t position) {
        if (!error_) error_ = KeyNotationError{code, position};
    }

    std::u16string_view text_;
    std::vector<KeyEvent> events_;
    std::vector<Group> groups_;
    std::vector<std::uint16_t> pending_;  // modifiers waiting for their key, in the order written
    std::size_t pendingAt_ = 0;           // where the first of them was written
    std::optional<KeyNotationError> error_;
};

}  // namespace

KeySequence parseKeyNotation(std::u16string_view text) { return Parser(text).run(); }

std::vector<std::u16string_view> keyNotationNames() {
    std::vector<std::u16string_view> names;
    for (const auto& named : kNamedKeys) names.push_back(named.name);
    return names;
}

std::string_view describeKeyNotationError(KeyNotationErrorCode code) {
    switch (code) {
        case KeyNotationErrorCode::UnclosedBrace:
            return "\"{\" without its \"}\"";
        case KeyNotationErrorCode::UnexpectedCloseBrace:
            return "\"}\" outside braces";
        case KeyNotationErrorCode::UnknownKeyName:
            return "unknown key name in braces";
        case KeyNotationErrorCode::BadRepeatCount:
            return "repeat count is not a number";
        case KeyNotationErrorCode::RepeatTooLarge:
            return "repeat count too large";
        case KeyNotationErrorCode::UnclosedGroup:
            return "\"(\" without its \")\"";
        case KeyNotationErrorCode::UnexpectedCloseGroup:
            return "\")\" without its \"(\"";
        case KeyNotationErrorCode::ModifierWithoutKey:
            return "\"+\", \"^\" or \"%\" with no key after it";
    }
    return "unknown error";
}

}  // namespace tolvane::actions
