#include "core/actions/click_sound.hpp"

#include "core/settings/settings_keys.hpp"

namespace tolvane::actions {
namespace {

// A value names a file only when the joined path does not end in a separator, which
// an empty value (or a folder written with its trailing backslash) would give.
bool namesExistingFile(const platform::FileSystem& files, std::u16string_view value, const std::u16string& path) {
    if (value.empty() || path.back() == u'\\' || path.back() == u'/') return false;
    return files.exists(path);
}

}  // namespace

std::u16string chooseClickSound(const ShownActions& shown, const settings::GlobalSettings& settings,
                                const platform::FileSystem& files, const ClickPlace& place) {
    const bool item = place.item.has_value();
    const std::u16string presetFolder = shown.presetFolder();
    for (const std::u16string& value : {shown.ownSound(place), shown.presetSound(item)}) {
        const std::u16string path = presetFolder + value;
        if (namesExistingFile(files, value, path)) return path;
    }
    // A config.ini without the key (one from before the sounds came) still clicks with the
    // default files beside the program; a key with an empty value is the way to silence clicks.
    const std::u16string configured = settings.read(
        settings::keys::kSettingsSection, item ? settings::keys::kItemClickSound : settings::keys::kGroupClickSound,
        item ? kDefaultItemClickSound : kDefaultGroupClickSound);
    const std::u16string path = settings.programDirectory() + u"\\" + configured;
    return namesExistingFile(files, configured, path) ? path : std::u16string{};
}

bool playSound(SoundPlayer& player, std::u16string_view path, std::u16string_view alias, bool wait) {
    (void)player.sendCommand(u"close " + std::u16string(alias));
    (void)player.sendCommand(u"open \"" + std::u16string(path) + u"\" alias " + std::u16string(alias));
    std::u16string play = u"play " + std::u16string(alias);
    if (wait) play += u" wait";
    return player.sendCommand(play);
}

}  // namespace tolvane::actions
