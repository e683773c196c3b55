#pragma once
// The system's multimedia command interface, which plays sound files by command strings.
#include <string_view>

namespace tolvane::actions {

class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    virtual ~SoundPlayer() = default;

    // Sends one command string; true when the device accepted it. Without a sound device
    // the commands fail quietly.
    [[nodiscard]] virtual bool sendCommand(std::u16string_view command) = 0;
};

}  // namespace tolvane::actions
