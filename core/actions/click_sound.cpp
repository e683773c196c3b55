#include "core/actions/click_sound.hpp"

#include <algorithm>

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

std::u16string ClickSoundPlayer::aliasOf(std::size_t index) {
    return u"click" + std::u16string(1, static_cast<char16_t>(u'a' + index));
}

void ClickSoundPlayer::play(std::u16string_view path) {
    auto found = std::find(open_.begin(), open_.end(), path);
    std::size_t index = static_cast<std::size_t>(found - open_.begin());
    if (playing_ && *playing_ != index) (void)player_.sendCommand(u"stop " + aliasOf(*playing_));
    if (found == open_.end()) {
        if (open_.size() >= kMaxOpenFiles) {
            for (std::size_t i = 0; i < open_.size(); ++i) (void)player_.sendCommand(u"close " + aliasOf(i));
            open_.clear();
            index = 0;
        }
        // A file that does not open is asked for again at the next click: it may be there by then.
        if (!player_.sendCommand(u"open \"" + std::u16string(path) + u"\" alias " + aliasOf(index))) {
            playing_.reset();
            return;
        }
        open_.emplace_back(path);
    }
    playing_ = index;
    (void)player_.sendCommand(u"play " + aliasOf(index) + u" from 0");
}

}  // namespace tolvane::actions
