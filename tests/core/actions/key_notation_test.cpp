#include "core/actions/key_notation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/actions/virtual_keys.hpp"

namespace tolvane::actions {
namespace {

std::string keyName(std::uint16_t key) {
    static const std::map<std::uint16_t, std::string> names = {
        {vk::kShift, "Shift"},  {vk::kControl, "Ctrl"},   {vk::kMenu, "Alt"},        {vk::kReturn, "Enter"},
        {vk::kTab, "Tab"},      {vk::kBack, "Back"},      {vk::kDelete, "Del"},      {vk::kEscape, "Esc"},
        {vk::kHome, "Home"},    {vk::kEnd, "End"},        {vk::kPrior, "PgUp"},      {vk::kNext, "PgDn"},
        {vk::kUp, "Up"},        {vk::kDown, "Down"},      {vk::kLeft, "Left"},       {vk::kRight, "Right"},
        {vk::kInsert, "Ins"},   {vk::kCapital, "Caps"},   {vk::kNumLock, "NumLock"}, {vk::kScroll, "ScrollLock"},
        {vk::kCancel, "Break"}, {vk::kSnapshot, "PrtSc"}, {vk::kSpace, "Space"},     {vk::kAdd, "Add"},
        {vk::kHelp, "Help"},    {vk::kSubtract, "Sub"},   {vk::kMultiply, "Mul"},    {vk::kDivide, "Div"},
    };
    if (auto it = names.find(key); it != names.end()) return it->second;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= vk::kF1 && key < vk::kF1 + 24) return "F" + std::to_string(key - vk::kF1 + 1);
    return "vk" + std::to_string(key);
}

// One token per step: a key pressed and released at once is its name, a key held is
// "[Name" when pressed and "Name]" when released, and a run of typed text is quoted
// (units outside printable ASCII as <XXXX>).
std::string render(const std::vector<KeyEvent>& events) {
    std::string out;
    auto token = [&](const std::string& t) { out += (out.empty() ? "" : " ") + t; };
    for (std::size_t i = 0; i < events.size(); ++i) {
        const KeyEvent& e = events[i];
        if (e.type == KeyEventType::Text) {
            std::string text;
            for (; i < events.size() && events[i].type == KeyEventType::Text; ++i) {
                char16_t unit = static_cast<char16_t>(events[i].value);
                if (unit >= 0x20 && unit < 0x7F) {
                    text += static_cast<char>(unit);
                } else {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(unit));
                    text += hex;
                }
            }
            --i;
            token("\"" + text + "\"");
        } else if (e.type == KeyEventType::KeyDown && i + 1 < events.size() &&
                   events[i + 1] == KeyEvent{KeyEventType::KeyUp, e.value}) {
            token(keyName(e.value));
            ++i;
        } else {
            token(e.type == KeyEventType::KeyDown ? "[" + keyName(e.value) : keyName(e.value) + "]");
        }
    }
    return out;
}

// Every key pressed is released, the last pressed first, and none is left down.
bool pressesBalanced(const std::vector<KeyEvent>& events) {
    std::vector<std::uint16_t> down;
    for (const auto& e : events) {
        if (e.type == KeyEventType::KeyDown) down.push_back(e.value);
        if (e.type == KeyEventType::KeyUp) {
            if (down.empty() || down.back() != e.value) return false;
            down.pop_back();
        }
    }
    return down.empty();
}

struct SendCase {
    const char* name;
    std::u16string text;
    std::string events;
};

class KeyNotationSends : public testing::TestWithParam<SendCase> {};

TEST_P(KeyNotationSends, TheseEvents) {
    const auto& c = GetParam();
    KeySequence result = parseKeyNotation(c.text);
    ASSERT_FALSE(result.error) << "error at " << result.error->position;
    EXPECT_EQ(render(result.events), c.events);
    EXPECT_TRUE(pressesBalanced(result.events));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyNotationSends,
    testing::Values(
        SendCase{"empty", u"", ""}, SendCase{"plain_text", u"abc", "\"abc\""},
        SendCase{"capitals_typed_without_shift", u"Hello World", "\"Hello World\""},
        SendCase{"chinese_text", u"中文", "\"<4E2D><6587>\""},
        SendCase{"surrogate_pair_as_two_units", u"a😀", "\"a<D83D><DE00>\""},
        SendCase{"tilde_is_enter", u"a~b", "\"a\" Enter \"b\""},
        SendCase{"shift_over_next_character_only", u"+ab", "[Shift A Shift] \"b\""},
        SendCase{"shift_over_group", u"+(ab)c", "[Shift A B Shift] \"c\""},
        SendCase{"ctrl_letter_is_its_key", u"^c", "[Ctrl C Ctrl]"},
        SendCase{"capital_under_ctrl_adds_no_shift", u"^C", "[Ctrl C Ctrl]"},
        SendCase{"digit_and_space_under_alt", u"%1% ", "[Alt 1 Alt] [Alt Space Alt]"},
        SendCase{"modifiers_released_in_reverse", u"+^%a", "[Shift [Ctrl [Alt A Alt] Ctrl] Shift]"},
        SendCase{"repeated_modifier_pressed_once", u"++a", "[Shift A Shift]"},
        SendCase{"modifier_held_by_group_not_pressed_again", u"+(+a)", "[Shift A Shift]"},
        SendCase{"nested_groups", u"+(a^(b)c)", "[Shift A [Ctrl B Ctrl] C Shift]"},
        SendCase{"group_without_modifier", u"(ab)", "\"ab\""},
        SendCase{"character_without_layout_free_key_typed_under_modifier", u"^中", "[Ctrl \"<4E2D>\" Ctrl]"},
        SendCase{"modifier_on_braced_key", u"^{F4}", "[Ctrl F4 Ctrl]"},
        SendCase{"modifier_over_repeat", u"+{LEFT 2}", "[Shift Left Left Shift]"},
        SendCase{"repeated_named_key", u"{ENTER 3}", "Enter Enter Enter"},
        SendCase{"repeated_character", u"{h 10}", "\"hhhhhhhhhh\""},
        SendCase{"repeated_surrogate_pair", u"{😀 2}", "\"<D83D><DE00><D83D><DE00>\""},
        SendCase{"repeat_zero_sends_nothing", u"{LEFT 0}", ""},
        SendCase{"names_ignore_case", u"{enter}{Tab}", "Enter Tab"},
        SendCase{"braced_literals", u"{+}{^}{%}{~}{(}{)}{{}{}}", "\"+^%~(){}\""},
        SendCase{"braced_blank", u"{ }", "\" \""},
        SendCase{"backspace_names", u"{BACKSPACE}{BS}{BKSP}", "Back Back Back"},
        SendCase{"editing_keys", u"{DEL}{INSERT}{ESC}{TAB}", "Del Ins Esc Tab"},
        SendCase{"navigation_keys", u"{HOME}{END}{PGUP}{PGDN}{UP}{DOWN}{LEFT}{RIGHT}",
                 "Home End PgUp PgDn Up Down Left Right"},
        SendCase{"lock_and_system_keys", u"{CAPSLOCK}{NUMLOCK}{SCROLLLOCK}{BREAK}{PRTSC}",
                 "Caps NumLock ScrollLock Break PrtSc"},
        SendCase{"keypad_and_help_keys", u"{ADD}{SUBTRACT}{MULTIPLY}{DIVIDE}{HELP}", "Add Sub Mul Div Help"},
        SendCase{"function_keys", u"{F1}{F9}{F10}{F16}", "F1 F9 F10 F16"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNotation, RepeatCountUpToTheLimitIsSent) {
    KeySequence result = parseKeyNotation(u"{a 1000}");
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.events.size(), kMaxKeyRepeat);
}

// The names listed for messages are exactly names the braces accept, in any letter case.
TEST(KeyNotation, ListedNamesAreAccepted) {
    std::vector<std::u16string_view> names = keyNotationNames();
    EXPECT_NE(std::find(names.begin(), names.end(), u"PGUP"), names.end());
    for (std::u16string_view name : names) {
        std::u16string lower(name);
        for (char16_t& c : lower) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        for (const std::u16string& braced : {u"{" + std::u16string(name) + u"}", u"{" + lower + u"}"}) {
            KeySequence result = parseKeyNotation(braced);
            EXPECT_FALSE(result.error);
            ASSERT_EQ(result.events.size(), 2u);
            EXPECT_EQ(result.events[0].type, KeyEventType::KeyDown);
        }
    }
}

struct RefuseCase {
    const char* name;
    std::u16string text;
    KeyNotationErrorCode code;
    std::size_t position;
};

class KeyNotationRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(KeyNotationRefuses, WithNoEvents) {
    const auto& c = GetParam();
    KeySequence result = parseKeyNotation(c.text);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_EQ(result.error->position, c.position);
    EXPECT_TRUE(result.events.empty());
}

using Code = KeyNotationErrorCode;

INSTANTIATE_TEST_SUITE_P(Cases, KeyNotationRefuses,
                         testing::Values(RefuseCase{"unclosed_brace", u"ab{ENTER", Code::UnclosedBrace, 2},
                                         RefuseCase{"brace_at_end", u"ab{", Code::UnclosedBrace, 2},
                                         RefuseCase{"empty_braces", u"{}", Code::UnclosedBrace, 0},
                                         RefuseCase{"stray_close_brace", u"a}", Code::UnexpectedCloseBrace, 1},
                                         RefuseCase{"unknown_name", u"{NOPE}", Code::UnknownKeyName, 0},
                                         RefuseCase{"function_key_past_f16", u"{F17}", Code::UnknownKeyName, 0},
                                         RefuseCase{"function_key_zero", u"{F0}", Code::UnknownKeyName, 0},
                                         RefuseCase{"count_not_a_number", u"{LEFT x}", Code::BadRepeatCount, 0},
                                         RefuseCase{"count_missing", u"{LEFT }", Code::BadRepeatCount, 0},
                                         RefuseCase{"count_negative", u"{LEFT -1}", Code::BadRepeatCount, 0},
                                         RefuseCase{"count_two_blanks", u"{LEFT  2}", Code::BadRepeatCount, 0},
                                         RefuseCase{"count_above_limit", u"{a 1001}", Code::RepeatTooLarge, 0},
                                         RefuseCase{"huge_count", u"{a 99999999}", Code::RepeatTooLarge, 0},
                                         RefuseCase{"count_beyond_any_integer", u"x{a 99999999999999999999999}",
                                                    Code::RepeatTooLarge, 1},
                                         RefuseCase{"unclosed_group", u"+(ab", Code::UnclosedGroup, 1},
                                         RefuseCase{"inner_group_closed_outer_not", u"((a)", Code::UnclosedGroup, 0},
                                         RefuseCase{"stray_close_group", u"ab)", Code::UnexpectedCloseGroup, 2},
                                         RefuseCase{"modifier_at_end", u"abc+", Code::ModifierWithoutKey, 3},
                                         RefuseCase{"modifiers_at_end", u"a^+", Code::ModifierWithoutKey, 1},
                                         RefuseCase{"modifier_before_group_end", u"+(a^)", Code::ModifierWithoutKey, 3},
                                         // The chord before the fault is not sent either.
                                         RefuseCase{"fault_after_a_chord", u"^c+(x{NOPE})", Code::UnknownKeyName, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::actions
