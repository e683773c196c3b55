#pragma once
// The sound that follows a click on a header or an item: the place's own sound, else
// the preset's sound for headers or items, else config.ini's; the first that names an
// existing file plays, cutting off the sound of the click before.
#include <string>
#include <string_view>

#include "core/actions/shown_actions.hpp"
#include "core/actions/sound_player.hpp"
#include "core/platform/file_system.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::actions {

// The one alias every click sound plays under, so each click closes the one before.
inline constexpr std::u16string_view kClickSoundAlias = u"tip";
// The sound files config.ini names when the user has not changed them.
inline constexpr std::u16string_view kDefaultGroupClickSound = u"menuClick.mp3";
inline constexpr std::u16string_view kDefaultItemClickSound = u"itemClick.mp3";

// The file to play for a click at the place, or empty when none of the three exists.
// Own and preset sounds are relative to the preset folder, config.ini's to the program directory.
[[nodiscard]] std::u16string chooseClickSound(const ShownActions& shown, const settings::GlobalSettings& settings,
                                              const platform::FileSystem& files, const ClickPlace& place);

// Closes the alias, opens the file under it and plays it (to its end before returning
// when wait is set); true when the play command was accepted.
[[nodiscard]] bool playSound(SoundPlayer& player, std::u16string_view path, std::u16string_view alias, bool wait);

}  // namespace tolvane::actions
