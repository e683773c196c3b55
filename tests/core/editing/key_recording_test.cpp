#include "core/editing/key_recording.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/actions/key_notation.hpp"
#include "core/actions/virtual_keys.hpp"
#include "core/text/encoding.hpp"
#include "tests/core/editing/editing_test_support.hpp"

namespace tolvane::editing {
namespace {

using test_support::down;
using test_support::up;
using test_support::utf8;

namespace vk = actions::vk;

constexpr std::uint16_t kLeftControl = 0xA2, kRightShift = 0xA1, kLeftMenu = 0xA4, kLeftWin = 0x5B;
constexpr std::uint16_t kSemicolon = 0xBA, kF17 = vk::kF1 + 16, kNumpad1 = 0x61;

std::uint16_t letter(char c) { return static_cast<std::uint16_t>(c); }

TEST(KeyRecording, ShowsTheKeysAndTheirNotation) {
    struct Case {
        const char* label;
        std::vector<RecordedKeyEvent> events;
        std::string readable;
        std::string notation;
    };
    const std::uint16_t z = letter('Z'), a = letter('A');
    const Case cases[] = {
        {"chord",
         {down(vk::kControl), down(vk::kShift), down(z), up(z), up(vk::kShift), up(vk::kControl)},
         "Ctrl+Shift+Z",
         "^+z"},
        {"modifiers in another order, left and right codes",
         {down(kRightShift), down(kLeftControl), down(z), up(kRightShift), up(z), up(kLeftControl)},
         "Ctrl+Shift+Z",
         "^+z"},
        {"select all", {down(vk::kControl), down(a), up(a), up(vk::kControl)}, "Ctrl+A", "^a"},
        {"modifier let go before the key", {down(vk::kControl), down(a), up(vk::kControl), up(a)}, "Ctrl+A", "^a"},
        {"held key repeating",
         {down(vk::kControl), down(a), down(a), down(a), up(a), up(vk::kControl)},
         "Ctrl+A",
         "^a"},
        {"sequence under one Ctrl",
         {down(vk::kControl), down(letter('K')), up(letter('K')), down(letter('C')), up(letter('C')), up(vk::kControl)},
         "Ctrl+K, Ctrl+C",
         "^k^c"},
        {"plain keys", {down(letter('B')), up(letter('B')), down(letter('7')), up(letter('7'))}, "B, 7", "b7"},
        {"function key", {down(vk::kF1 + 4), up(vk::kF1 + 4)}, "F5", "{F5}"},
        {"Alt with a function key",
         {down(kLeftMenu), down(vk::kF1 + 3), up(vk::kF1 + 3), up(kLeftMenu)},
         "Alt+F4",
         "%{F4}"},
        {"three modifiers",
         {down(vk::kMenu), down(vk::kControl), down(vk::kDelete), up(vk::kDelete), up(vk::kControl), up(vk::kMenu)},
         "Ctrl+Alt+Delete",
         "^%{DEL}"},
        {"space", {down(vk::kShift), down(vk::kSpace), up(vk::kSpace), up(vk::kShift)}, "Shift+Space", "+{ }"},
        {"enter and arrows",
         {down(vk::kReturn), up(vk::kReturn), down(vk::kControl), down(vk::kLeft), up(vk::kLeft), up(vk::kControl)},
         "Enter, Ctrl+Left",
         "{ENTER}^{LEFT}"},
        {"number pad sign", {down(vk::kAdd), up(vk::kAdd)}, "Num +", "{ADD}"},
        {"key let go that was never pressed", {up(a), down(a), up(a)}, "A", "a"},
    };
    for (const Case& c : cases) {
        RecordedKeys recorded = recordKeys(c.events);
        EXPECT_FALSE(recorded.problem) << c.label;
        EXPECT_EQ(utf8(recorded.readable), c.readable) << c.label;
        EXPECT_EQ(utf8(recorded.notation), c.notation) << c.label;
    }
}

TEST(KeyRecording, RecordingsTheNotationCannotHoldHaveNone) {
    struct Case {
        const char* label;
        std::vector<RecordedKeyEvent> events;
        KeyRecordingProblem problem;
        std::string readable;
    };
    const Case cases[] = {
        {"nothing", {}, KeyRecordingProblem::NothingRecorded, ""},
        {"modifiers alone",
         {down(vk::kControl), down(vk::kShift), up(vk::kShift), up(vk::kControl)},
         KeyRecordingProblem::NothingRecorded,
         ""},
        {"Win",
         {down(kLeftWin), down(letter('E')), up(letter('E')), up(kLeftWin)},
         KeyRecordingProblem::WinKeyHeld,
         "Win+E"},
        {"punctuation, which moves between layouts",
         {down(vk::kControl), down(kSemicolon)},
         KeyRecordingProblem::KeyWithoutNotation,
         "Ctrl+Key 0xBA"},
        {"function key past the notation's", {down(kF17)}, KeyRecordingProblem::KeyWithoutNotation, "F17"},
        {"number pad digit", {down(kNumpad1)}, KeyRecordingProblem::KeyWithoutNotation, "Key 0x61"},
        {"good stroke then a bad one",
         {down(letter('A')), up(letter('A')), down(kSemicolon)},
         KeyRecordingProblem::KeyWithoutNotation,
         "A, Key 0xBA"},
    };
    for (const Case& c : cases) {
        RecordedKeys recorded = recordKeys(c.events);
        EXPECT_EQ(recorded.problem, c.problem) << c.label;
        EXPECT_EQ(utf8(recorded.readable), c.readable) << c.label;
        EXPECT_TRUE(recorded.notation.empty()) << c.label;
    }
}

// A stroke the notation can hold: the key and Ctrl, Alt and Shift as bits 1, 2 and 4.
struct Combo {
    std::uint16_t key;
    unsigned modifiers;
};

std::vector<std::uint16_t> keysWithNotation() {
    std::vector<std::uint16_t> keys = {
        vk::kReturn,   vk::kTab,      vk::kBack,   vk::kDelete, vk::kEscape,   vk::kHome,  vk::kEnd,
        vk::kPrior,    vk::kNext,     vk::kUp,     vk::kDown,   vk::kLeft,     vk::kRight, vk::kInsert,
        vk::kCapital,  vk::kNumLock,  vk::kScroll, vk::kCancel, vk::kSnapshot, vk::kHelp,  vk::kAdd,
        vk::kSubtract, vk::kMultiply, vk::kDivide, vk::kSpace,
    };
    for (int n = 0; n < 26; ++n) keys.push_back(static_cast<std::uint16_t>(vk::kLetterA + n));
    for (int n = 0; n < 10; ++n) keys.push_back(static_cast<std::uint16_t>(vk::kDigit0 + n));
    for (int n = 0; n < actions::kFunctionKeyCount; ++n) keys.push_back(static_cast<std::uint16_t>(vk::kF1 + n));
    return keys;
}

bool typesACharacter(std::uint16_t key) {
    return (key >= vk::kLetterA && key < vk::kLetterA + 26) || (key >= vk::kDigit0 && key < vk::kDigit0 + 10) ||
           key == vk::kSpace;
}

// What sending the strokes should do: each modifier held over its key, Ctrl, Alt and
// Shift going down in that order and up in the reverse; a plain letter, digit or space
// typed as its character.
std::vector<actions::KeyEvent> eventsToSend(const std::vector<Combo>& combos) {
    using actions::KeyEventType;
    const std::uint16_t modifierKeys[] = {vk::kControl, vk::kMenu, vk::kShift};
    std::vector<actions::KeyEvent> events;
    for (const Combo& combo : combos) {
        if (combo.modifiers == 0 && typesACharacter(combo.key)) {
            char16_t c = combo.key >= vk::kLetterA ? static_cast<char16_t>(combo.key - vk::kLetterA + u'a')
                                                   : static_cast<char16_t>(combo.key);
            events.push_back({KeyEventType::Text, c});
            continue;
        }
        for (int m = 0; m < 3; ++m)
            if (combo.modifiers & (1u << m)) events.push_back({KeyEventType::KeyDown, modifierKeys[m]});
        events.push_back({KeyEventType::KeyDown, combo.key});
        events.push_back({KeyEventType::KeyUp, combo.key});
        for (int m = 2; m >= 0; --m)
            if (combo.modifiers & (1u << m)) events.push_back({KeyEventType::KeyUp, modifierKeys[m]});
    }
    return events;
}

// The key messages of a user pressing the strokes; `variant` picks the order the
// modifiers go down in, shared or left/right codes, and whether the key repeats.
std::vector<RecordedKeyEvent> messagesOf(const std::vector<Combo>& combos, unsigned variant) {
    const std::uint16_t shared[] = {vk::kControl, vk::kMenu, vk::kShift};
    const std::uint16_t sided[] = {0xA3, 0xA4, 0xA1};
    std::vector<RecordedKeyEvent> events;
    for (const Combo& combo : combos) {
        const std::uint16_t* codes = variant & 1 ? sided : shared;
        for (int n = 0; n < 3; ++n) {
            int m = variant & 2 ? 2 - n : n;
            if (combo.modifiers & (1u << m)) events.push_back(down(codes[m]));
        }
        events.push_back(down(combo.key));
        if (variant & 4) events.push_back(down(combo.key));
        events.push_back(up(combo.key));
        for (int m = 0; m < 3; ++m)
            if (combo.modifiers & (1u << m)) events.push_back(up(codes[m]));
    }
    return events;
}

void expectRoundTrip(const std::vector<Combo>& combos, unsigned variant) {
    RecordedKeys recorded = recordKeys(messagesOf(combos, variant));
    ASSERT_FALSE(recorded.problem) << utf8(recorded.readable);
    ASSERT_EQ(recorded.strokes.size(), combos.size()) << utf8(recorded.readable);
    actions::KeySequence parsed = actions::parseKeyNotation(recorded.notation);
    ASSERT_FALSE(parsed.error) << utf8(recorded.notation);
    EXPECT_EQ(parsed.events, eventsToSend(combos)) << utf8(recorded.readable) << " as " << utf8(recorded.notation);
}

TEST(KeyRecording, NotationReadsBackAsTheRecordedStrokes) {
    const std::vector<std::uint16_t> keys = keysWithNotation();
    unsigned variant = 0;
    for (std::uint16_t key : keys)
        for (unsigned modifiers = 0; modifiers < 8; ++modifiers) expectRoundTrip({{key, modifiers}}, variant++ % 8);

    // Sequences of up to five strokes, drawn by a fixed linear congruential generator.
    std::uint32_t seed = 12345;
    auto draw = [&](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int n = 0; n < 500; ++n) {
        std::vector<Combo> combos(2 + draw(4));
        for (Combo& combo : combos) combo = {keys[draw(static_cast<std::uint32_t>(keys.size()))], draw(8)};
        expectRoundTrip(combos, draw(8));
    }
}

TEST(KeyRecording, ANotationReadsAsTheKeysItSends) {
    const struct {
        const char16_t* notation;
        std::optional<std::u16string> readable;
    } cases[] = {
        {u"^+z", u"Ctrl+Shift+Z"},       {u"%{F4}", u"Alt+F4"},
        {u"^a{DEL}", u"Ctrl+A, Delete"}, {u"hello~", u"\"hello\", Enter"},
        {u"%fa", u"Alt+F, A"},           {u"a b", u"\"a b\""},
        {u"^(ac)", u"Ctrl+A, Ctrl+C"},   {u"", u""},
        {u"^{ENTR}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.notation));
        EXPECT_EQ(readableKeyNotation(c.notation), c.readable);
    }
    // What a recording writes reads back as what it showed.
    const RecordedKeyEvent ctrlShiftZ[] = {{0x11, true},  {0x10, true},  {0x5A, true},
                                           {0x5A, false}, {0x10, false}, {0x11, false}};
    const RecordedKeys recorded = recordKeys(ctrlShiftZ);
    EXPECT_EQ(readableKeyNotation(recorded.notation), recorded.readable);
}

}  // namespace
}  // namespace tolvane::editing
