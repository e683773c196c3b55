#include "win32/actions/win32_sound_player.hpp"

#include <windows.h>
#include <mmsystem.h>

#include <string>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {

bool Win32SoundPlayer::sendCommand(std::u16string_view command) {
    try {
        const std::wstring text = toWide(command);
        return ::mciSendStringW(text.c_str(), nullptr, 0, nullptr) == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace tolvane::win32
