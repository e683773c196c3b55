#pragma once
// Keys pressed in the editor's key box, turned into what the box shows: a readable
// form ("Ctrl+Shift+Z", strokes of a sequence joined by ", ") and the key notation the
// "key" action sends ("^+z"). The notation always reads back, through the bar's own
// parser, as the recorded strokes: each modifier held over its key, Ctrl before Alt
// before Shift; a plain letter, digit or space goes as the character it types.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::editing {

// One key message as the window got it: a virtual key going down or up. Modifiers may
// come as the shared codes (Shift 0x10, Ctrl 0x11, Alt 0x12) or as the left and right
// ones; Win comes as 0x5B or 0x5C.
struct RecordedKeyEvent {
    std::uint16_t key = 0;
    bool down = true;
};

// A key pressed with the modifiers held at that moment.
struct KeyStroke {
    std::uint16_t key = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool win = false;

    bool operator==(const KeyStroke&) const = default;
};

// Why a recording has no notation.
enum class KeyRecordingProblem {
    NothingRecorded,     // no key but modifiers was pressed
    WinKeyHeld,          // the notation cannot hold the Win key
    KeyWithoutNotation,  // a key the notation has no name for (punctuation, F17 and up, ...)
};

struct RecordedKeys {
    std::vector<KeyStroke> strokes;
    std::u16string readable;  // shown also when there is a problem
    std::u16string notation;  // empty when there is a problem
    std::optional<KeyRecordingProblem> problem;
};

// The strokes of the recorded key messages and their two written forms. A key held down
// counts once however often it repeats; modifiers pressed alone make no stroke.
[[nodiscard]] RecordedKeys recordKeys(std::span<const RecordedKeyEvent> events);

// The readable form of a key notation as the bar would send it ("^+z" gives "Ctrl+Shift+Z",
// "%fa" gives "Alt+F, A"; characters typed in a row are quoted together); nothing when the
// notation does not parse.
[[nodiscard]] std::optional<std::u16string> readableKeyNotation(std::u16string_view notation);

}  // namespace tolvane::editing
