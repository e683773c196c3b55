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

    // Sends one command string, in order after the ones before; true when it was taken.
    // A player may carry the commands out later, away from the window's thread, so that
    // nothing the user sees waits for a device; without a sound device they fail quietly.
    [[nodiscard]] virtual bool sendCommand(std::u16string_view command) = 0;
};

}  // namespace tolvane::actions
