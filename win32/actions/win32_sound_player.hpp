#pragma once
// Sound through the multimedia command strings (mciSendStringW). Without a sound
// device the commands fail and nothing else happens.
#include "core/actions/sound_player.hpp"

namespace tolvane::win32 {

class Win32SoundPlayer final : public actions::SoundPlayer {
public:
    bool sendCommand(std::u16string_view command) override;
};

}  // namespace tolvane::win32
