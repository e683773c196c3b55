#include "core/editing/key_recording.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/actions/key_notation.hpp"
#include "core/actions/virtual_keys.hpp"

namespace tolvane::editing {
namespace {

namespace vk = actions::vk;

// The left and right forms of the modifiers, and the Win keys.
constexpr std::uint16_t kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr std::uint16_t kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr std::uint16_t kLeftMenu = 0xA4, kRightMenu = 0xA5;
constexpr std::uint16_t kLeftWin = 0x5B, kRightWin = 0x5C;

enum class Modifier { Ctrl, Alt, Shift, Win };

std::optional<Modifier> modifierOf(std::uint16_t key) {
    switch (key) {
        case vk::kControl:
        case kLeftControl:
        case kRightControl:
            return Modifier::Ctrl;
        case vk::kMenu:
        case kLeftMenu:
        case kRightMenu:
            return Modifier::Alt;
        case vk::kShift:
        case kLeftShift:
        case kRightShift:
            return Modifier::Shift;
        case kLeftWin:
        case kRightWin:
            return Modifier::Win;
        default:
            return std::nullopt;
    }
}

// A key's readable name and its notation; braced names are those the parser knows.
struct KeyName {
    std::uint16_t key;
    std::u16string_view readable;
    std::u16string_view notation;
};

constexpr KeyName kNamedKeys[] = {
    {vk::kReturn, u"Enter", u"{ENTER}"},
    {vk::kTab, u"Tab", u"{TAB}"},
    {vk::kBack, u"Backspace", u"{BACKSPACE}"},
    {vk::kDelete, u"Delete", u"{DEL}"},
    {vk::kEscape, u"Esc", u"{ESC}"},
    {vk::kHome, u"Home", u"{HOME}"},
    {vk::kEnd, u"End", u"{END}"},
    {vk::kPrior, u"PgUp", u"{PGUP}"},
    {vk::kNext, u"PgDn", u"{PGDN}"},
    {vk::kUp, u"Up", u"{UP}"},
    {vk::kDown, u"Down", u"{DOWN}"},
    {vk::kLeft, u"Left", u"{LEFT}"},
    {vk::kRight, u"Right", u"{RIGHT}"},
    {vk::kInsert, u"Insert", u"{INS}"},
    {vk::kCapital, u"CapsLock", u"{CAPSLOCK}"},
    {vk::kNumLock, u"NumLock", u"{NUMLOCK}"},
    {vk::kScroll, u"ScrollLock", u"{SCROLLLOCK}"},
    {vk::kCancel, u"Break", u"{BREAK}"},
    {vk::kSnapshot, u"PrtSc", u"{PRTSC}"},
    {vk::kHelp, u"Help", u"{HELP}"},
    {vk::kAdd, u"Num +", u"{ADD}"},
    {vk::kSubtract, u"Num -", u"{SUBTRACT}"},
    {vk::kMultiply, u"Num *", u"{MULTIPLY}"},
    {vk::kDivide, u"Num /", u"{DIVIDE}"},
    // Braced, so that a space is seen in the box and survives trimming.
    {vk::kSpace, u"Space", u"{ }"},
};

// Function keys up to F24 have names; the notation reaches kFunctionKeyCount of them.
constexpr int kNamedFunctionKeys = 24;

std::u16string ascii(std::string_view text) { return {text.begin(), text.end()}; }

std::u16string hexName(std::uint16_t key) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "Key 0x";
    text += kDigits[(key >> 4) & 0xF];
    text += kDigits[key & 0xF];
    return ascii(text);
}

// The readable name and, when the notation has one, the notation of a key alone.
struct KeyForms {
    std::u16string readable;
    std::optional<std::u16string> notation;
};

KeyForms formsOf(std::uint16_t key) {
    if (key >= vk::kLetterA && key < vk::kLetterA + 26) {
        auto letter = static_cast<char16_t>(key);
        return {std::u16string(1, letter), std::u16string(1, static_cast<char16_t>(letter - u'A' + u'a'))};
    }
    if (key >= vk::kDigit0 && key < vk::kDigit0 + 10)
        return {std::u16string(1, static_cast<char16_t>(key)), std::u16string(1, static_cast<char16_t>(key))};
    if (key >= vk::kF1 && key < vk::kF1 + kNamedFunctionKeys) {
        std::u16string name = u"F" + ascii(std::to_string(key - vk::kF1 + 1));
        if (key - vk::kF1 < actions::kFunctionKeyCount) return {name, u"{" + name + u"}"};
        return {name, std::nullopt};
    }
    for (const auto& named : kNamedKeys)
        if (named.key == key) return {std::u16string(named.readable), std::u16string(named.notation)};
    return {hexName(key), std::nullopt};
}

std::vector<KeyStroke> strokesOf(std::span<const RecordedKeyEvent> events) {
    std::vector<KeyStroke> strokes;
    std::vector<std::uint16_t> held;  // every key down now, modifiers included
    auto isHeld = [&](Modifier modifier) {
        return std::any_of(held.begin(), held.end(), [&](std::uint16_t key) { return modifierOf(key) == modifier; });
    };
    for (const RecordedKeyEvent& event : events) {
        auto place = std::find(held.begin(), held.end(), event.key);
        if (!event.down) {
            if (place != held.end()) held.erase(place);
            continue;
        }
        if (place != held.end()) continue;  // the keyboard repeating a held key
        held.push_back(event.key);
        if (modifierOf(event.key)) continue;
        strokes.push_back(
            {event.key, isHeld(Modifier::Ctrl), isHeld(Modifier::Alt), isHeld(Modifier::Shift), isHeld(Modifier::Win)});
    }
    return strokes;
}

std::u16string readableStroke(const KeyStroke& stroke) {
    std::u16string readable;
    if (stroke.ctrl) readable += u"Ctrl+";
    if (stroke.alt) readable += u"Alt+";
    if (stroke.shift) readable += u"Shift+";
    if (stroke.win) readable += u"Win+";
    return readable + formsOf(stroke.key).readable;
}

}  // namespace

std::optional<std::u16string> readableKeyNotation(std::u16string_view notation) {
    const actions::KeySequence sequence = actions::parseKeyNotation(notation);
    if (sequence.error) return std::nullopt;
    std::u16string readable;
    std::u16string typed;  // characters typed in a row, shown together in quotes
    std::vector<std::uint16_t> held;
    auto append = [&](const std::u16string& part) {
        if (!readable.empty()) readable += u", ";
        readable += part;
    };
    auto endTyped = [&] {
        if (typed.empty()) return;
        // One letter or digit reads as its key ("Alt+F, A"), longer text as the text it types.
        const char16_t only = typed.size() == 1 ? typed[0] : u'\0';
        if ((only >= u'a' && only <= u'z') || (only >= u'A' && only <= u'Z') || (only >= u'0' && only <= u'9'))
            append(std::u16string(1, only >= u'a' && only <= u'z' ? static_cast<char16_t>(only - u'a' + u'A') : only));
        else
            append(u"\"" + typed + u"\"");
        typed.clear();
    };
    auto isHeld = [&](Modifier modifier) {
        return std::any_of(held.begin(), held.end(), [&](std::uint16_t key) { return modifierOf(key) == modifier; });
    };
    for (const actions::KeyEvent& event : sequence.events) {
        switch (event.type) {
            case actions::KeyEventType::Text:
                typed += static_cast<char16_t>(event.value);
                break;
            case actions::KeyEventType::KeyDown:
                if (modifierOf(event.value)) {
                    held.push_back(event.value);
                    break;
                }
                endTyped();
                append(readableStroke({event.value, isHeld(Modifier::Ctrl), isHeld(Modifier::Alt),
                                       isHeld(Modifier::Shift), isHeld(Modifier::Win)}));
                break;
            case actions::KeyEventType::KeyUp:
                if (auto place = std::find(held.begin(), held.end(), event.value); place != held.end())
                    held.erase(place);
                break;
        }
    }
    endTyped();
    return readable;
}

RecordedKeys recordKeys(std::span<const RecordedKeyEvent> events) {
    RecordedKeys recorded;
    recorded.strokes = strokesOf(events);
    if (recorded.strokes.empty()) {
        recorded.problem = KeyRecordingProblem::NothingRecorded;
        return recorded;
    }
    for (const KeyStroke& stroke : recorded.strokes) {
        KeyForms forms = formsOf(stroke.key);
        if (!recorded.readable.empty()) recorded.readable += u", ";
        recorded.readable += readableStroke(stroke);

        if (stroke.ctrl) recorded.notation += u'^';
        if (stroke.alt) recorded.notation += u'%';
        if (stroke.shift) recorded.notation += u'+';
        if (forms.notation) recorded.notation += *forms.notation;
        if (!recorded.problem && stroke.win) recorded.problem = KeyRecordingProblem::WinKeyHeld;
        if (!recorded.problem && !forms.notation) recorded.problem = KeyRecordingProblem::KeyWithoutNotation;
    }
    if (recorded.problem) recorded.notation.clear();
    return recorded;
}

}  // namespace tolvane::editing
