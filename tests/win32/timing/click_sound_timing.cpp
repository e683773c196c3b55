// Times what a header click's sound costs the window's thread, which opens the group
// (its slide's first frame) only after the click's handler returns; prints figures:
//   click_sound_timing SOUND.mp3 [CLICKS]
// "opened each click": closing, opening and playing the file on the window's thread
// at every click, as the bar did before; "player": the bar's click sound player, whose
// commands run on a thread of their own; "no sound": nothing at all. CLICKS (default 20)
// are run after one unmeasured click each; the median and the largest are printed.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/actions/click_sound.hpp"
#include "win32/actions/win32_sound_player.hpp"

using namespace tolvane;
using Clock = std::chrono::steady_clock;

namespace {

void report(const char* what, const std::function<void()>& click, int clicks) {
    click();
    std::vector<double> ms;
    for (int i = 0; i < clicks; ++i) {
        const auto start = Clock::now();
        click();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ::Sleep(150);  // a user's pace: the sound before has played on meanwhile
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-20s median %8.2f ms   largest %8.2f ms   (%d clicks)\n", what, ms[ms.size() / 2], ms.back(), clicks);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: click_sound_timing SOUND.mp3 [CLICKS]\n");
        return 2;
    }
    const std::wstring sound = argv[1];
    const int clicks = argc > 2 ? std::max(1, _wtoi(argv[2])) : 20;

    report(
        "opened each click",
        [&] {
            ::mciSendStringW(L"close tip", nullptr, 0, nullptr);
            ::mciSendStringW((L"open \"" + sound + L"\" alias tip").c_str(), nullptr, 0, nullptr);
            ::mciSendStringW(L"play tip", nullptr, 0, nullptr);
        },
        clicks);
    ::mciSendStringW(L"close tip", nullptr, 0, nullptr);

    {
        win32::Win32SoundPlayer player;
        actions::ClickSoundPlayer sounds(player);
        const std::u16string path(sound.begin(), sound.end());
        report(
            "player", [&] { sounds.play(path); }, clicks);
        const int refused = player.drain();
        std::printf("%-20s %d commands refused by the device\n", "", refused);
    }
    report(
        "no sound", [] {}, clicks);
    return 0;
}
