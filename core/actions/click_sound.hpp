#pragma once
// The sound that follows a click on a header or an item: the place's own sound, else
// the preset's sound for headers or items, else config.ini's; the first that names an
// existing file plays, cutting off the sound of the click before. Each file is opened
// once, under an alias of its own, so a click never waits for a device to open.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/actions/shown_actions.hpp"
#include "core/actions/sound_player.hpp"
#include "core/platform/file_system.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::actions {

// The sound files config.ini names when the user has not changed them.
inline constexpr std::u16string_view kDefaultGroupClickSound = u"menuClick.mp3";
inline constexpr std::u16string_view kDefaultItemClickSound = u"itemClick.mp3";

// The file to play for a click at the place, or empty when none of the three exists.
// Own and preset sounds are relative to the preset folder, config.ini's to the program directory.
[[nodiscard]] std::u16string chooseClickSound(const ShownActions& shown, const settings::GlobalSettings& settings,
                                              const platform::FileSystem& files, const ClickPlace& place);

class ClickSoundPlayer {
public:
    // Files kept open at most; past it all are closed and opened again as they are played.
    static constexpr std::size_t kMaxOpenFiles = 16;

    explicit ClickSoundPlayer(SoundPlayer& player) : player_(player) {}
    ClickSoundPlayer(const ClickSoundPlayer&) = delete;
    ClickSoundPlayer& operator=(const ClickSoundPlayer&) = delete;

    // Stops the sound playing, opens the file unless it is open, and plays it from its start.
    void play(std::u16string_view path);

private:
    [[nodiscard]] static std::u16string aliasOf(std::size_t index);

    SoundPlayer& player_;
    std::vector<std::u16string> open_;  // the files opened, by alias number
    std::optional<std::size_t> playing_;
};

}  // namespace tolvane::actions
