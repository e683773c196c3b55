#include "win32/actions/win32_key_sender.hpp"

#include <algorithm>

namespace tolvane::win32 {
namespace {

// Keys of the extended block (arrows, the six above them, Break, Print Screen, Num Lock,
// the keypad's divide): without the extended flag they would arrive as keypad keys.
bool isExtendedKey(WORD key) {
    switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
        case VK_SNAPSHOT:
        case VK_CANCEL:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
            return true;
        default:
            return false;
    }
}

INPUT keyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (isExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT characterInput(WORD unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// A character goes as the key that types it on the keyboard layout (with Shift when the
// layout needs it), as a person would type it: programs that read their shortcuts from
// keys (a painting program's "b" for the brush) see a key, not a character from nowhere.
// A character the layout has no plain or shifted key for goes as itself.
void appendCharacter(std::vector<INPUT>& inputs, WORD unit) {
    const SHORT scan = ::VkKeyScanW(static_cast<WCHAR>(unit));
    const BYTE key = LOBYTE(scan);
    const BYTE shifts = HIBYTE(scan);
    if (scan != -1 && key != 0xFF && (shifts & ~1) == 0) {
        const bool shift = (shifts & 1) != 0;
        if (shift) inputs.push_back(keyInput(VK_SHIFT, false));
        inputs.push_back(keyInput(key, false));
        inputs.push_back(keyInput(key, true));
        if (shift) inputs.push_back(keyInput(VK_SHIFT, true));
        return;
    }
    inputs.push_back(characterInput(unit, false));
    inputs.push_back(characterInput(unit, true));
}

bool isUp(const INPUT& input) { return (input.ki.dwFlags & KEYEVENTF_KEYUP) != 0; }

bool sameKey(const INPUT& a, const INPUT& b) {
    const bool unicode = (a.ki.dwFlags & KEYEVENTF_UNICODE) != 0;
    if (unicode != ((b.ki.dwFlags & KEYEVENTF_UNICODE) != 0)) return false;
    return unicode ? a.ki.wScan == b.ki.wScan : a.ki.wVk == b.ki.wVk;
}

}  // namespace

std::vector<INPUT> Win32KeySender::inputsFor(std::span<const actions::KeyEvent> events) {
    std::vector<INPUT> inputs;
    inputs.reserve(events.size() * 2);
    for (const actions::KeyEvent& event : events) {
        switch (event.type) {
            case actions::KeyEventType::KeyDown:
                inputs.push_back(keyInput(event.value, false));
                break;
            case actions::KeyEventType::KeyUp:
                inputs.push_back(keyInput(event.value, true));
                break;
            case actions::KeyEventType::Text:
                appendCharacter(inputs, event.value);
                break;
        }
    }
    return inputs;
}

std::vector<INPUT> Win32KeySender::releasesAfter(std::span<const INPUT> inputs, std::size_t sent) {
    std::vector<INPUT> held;
    for (std::size_t i = 0; i < sent && i < inputs.size(); ++i) {
        const INPUT& input = inputs[i];
        auto same = std::find_if(held.begin(), held.end(), [&](const INPUT& h) { return sameKey(h, input); });
        if (isUp(input)) {
            if (same != held.end()) held.erase(same);
        } else if (same == held.end()) {
            held.push_back(input);
        }
    }
    std::vector<INPUT> releases;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        INPUT release = *it;
        release.ki.dwFlags |= KEYEVENTF_KEYUP;
        releases.push_back(release);
    }
    return releases;
}

bool Win32KeySender::send(std::span<const actions::KeyEvent> events) {
    try {
        std::vector<INPUT> inputs = inputsFor(events);
        if (inputs.empty()) return true;
        const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        if (sent == inputs.size()) return true;
        // The system stopped part way (another program's input, a secure desktop): let go of every key still down.
        std::vector<INPUT> releases = releasesAfter(inputs, sent);
        if (!releases.empty()) ::SendInput(static_cast<UINT>(releases.size()), releases.data(), sizeof(INPUT));
        return false;
    } catch (...) {
        return false;
    }
}

}  // namespace tolvane::win32
