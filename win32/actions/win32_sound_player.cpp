#include "win32/actions/win32_sound_player.hpp"

#include <windows.h>
#include <mmsystem.h>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

Win32SoundPlayer::Win32SoundPlayer() {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (...) {
        // No thread: commands are refused, and clicks stay silent.
    }
}

Win32SoundPlayer::~Win32SoundPlayer() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(L"close all");
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool Win32SoundPlayer::sendCommand(std::u16string_view command) {
    if (!thread_.joinable()) return false;
    try {
        std::wstring text = toWide(command);
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(text));
        }
        changed_.notify_all();
        return true;
    } catch (...) {
        return false;
    }
}

int Win32SoundPlayer::drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    return refused_;
}

void Win32SoundPlayer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything sent was carried out
        const std::wstring command = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool accepted = ::mciSendStringW(command.c_str(), nullptr, 0, nullptr) == 0;
        lock.lock();
        if (!accepted) ++refused_;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace tolvane::win32
