#pragma once
// The key notation of the "key" action, turned into the key events to send.
//
// Plain characters are typed as Unicode text (capitals too, without Shift). "+", "^"
// and "%" hold Shift, Ctrl and Alt over the next character, braced key or
// parenthesised group; "~" is Enter. Braces name a key ({ENTER}, {F5}, {LEFT}, ...)
// or hold one character literally ({+}, {{}, {}}), optionally followed by a blank and
// a repeat count ({LEFT 5}, {h 10}). A text that breaks these rules gives an error and
// no events at all, so a malformed text never sends half a chord.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::actions {

// Largest repeat count of a braced key; larger counts are refused, not cut, so a typo
// never floods the target window.
inline constexpr std::uint32_t kMaxKeyRepeat = 1000;

enum class KeyEventType {
    KeyDown,  // value is a virtual key
    KeyUp,    // value is a virtual key
    Text,     // value is one UTF-16 unit typed as a character
};

struct KeyEvent {
    KeyEventType type = KeyEventType::Text;
    std::uint16_t value = 0;

    bool operator==(const KeyEvent&) const = default;
};

enum class KeyNotationErrorCode {
    UnclosedBrace,         // "{" without its "}"
    UnexpectedCloseBrace,  // "}" outside braces
    UnknownKeyName,        // braces around a name that is no key
    BadRepeatCount,        // the text after the blank in braces is not a number
    RepeatTooLarge,        // a repeat count above kMaxKeyRepeat
    UnclosedGroup,         // "(" without its ")"
    UnexpectedCloseGroup,  // ")" without its "("
    ModifierWithoutKey,    // "+", "^" or "%" with nothing after it to hold down
};

struct KeyNotationError {
    KeyNotationErrorCode code = KeyNotationErrorCode::UnclosedBrace;
    std::size_t position = 0;  // UTF-16 index of the character that opened the faulty part

    bool operator==(const KeyNotationError&) const = default;
};

// Either the events to send or the reason the text was refused, never both. Every
// KeyDown is followed by its KeyUp, and modifiers are released in reverse order.
struct KeySequence {
    std::vector<KeyEvent> events;
    std::optional<KeyNotationError> error;
};

// The highest function key braces name: {F1} to {F16}.
inline constexpr int kFunctionKeyCount = 16;

// The key names braces accept besides F1 to F16, in upper case as listed in messages
// (a text may write them in any case), in the order of the key table.
std::vector<std::u16string_view> keyNotationNames();

// Parses a key notation text.
[[nodiscard]] KeySequence parseKeyNotation(std::u16string_view text);

// A short English description of an error code for the log.
std::string_view describeKeyNotationError(KeyNotationErrorCode code);

}  // namespace tolvane::actions
