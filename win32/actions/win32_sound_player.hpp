#pragma once
// Sound through the multimedia command strings (mciSendStringW), carried out in order
// on a thread of the player's own: opening a sound file can take half a second, and
// nothing the user sees may wait for it. Without a sound device the commands fail and
// nothing else happens.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "core/actions/sound_player.hpp"

namespace tolvane::win32 {

class Win32SoundPlayer final : public actions::SoundPlayer {
public:
    Win32SoundPlayer();
    // Lets the commands sent so far finish, then closes every sound and ends the thread.
    ~Win32SoundPlayer() override;

    // Queues the command; true unless the player's thread could not start.
    bool sendCommand(std::u16string_view command) override;

    // Waits until every command sent so far was carried out; the number of them the device refused.
    [[nodiscard]] int drain();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::wstring> queue_;
    bool busy_ = false;
    int refused_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it uses the members above
};

}  // namespace tolvane::win32
