#pragma once
// Keys to the focused window through SendInput: characters as Unicode input, named
// keys as virtual keys with their scan codes.
#include <windows.h>

#include <span>
#include <vector>

#include "core/actions/action_ports.hpp"

namespace tolvane::win32 {

class Win32KeySender final : public actions::KeySender {
public:
    bool send(std::span<const actions::KeyEvent> events) override;

    // The inputs for the events: each typed character is a press and a release of its key
    // on the keyboard layout (Shift around it where needed), or of the character itself.
    [[nodiscard]] static std::vector<INPUT> inputsFor(std::span<const actions::KeyEvent> events);
    // Keys pressed but not yet released after the first `sent` inputs, in the order to release them.
    [[nodiscard]] static std::vector<INPUT> releasesAfter(std::span<const INPUT> inputs, std::size_t sent);
};

}  // namespace tolvane::win32
