#include "core/follow/tracking/app_preset_map.hpp"

#include <utility>

#include "core/presets/preset_names.hpp"
#include "core/settings/settings_keys.hpp"

namespace tolvane::follow {
AppPresetMap::AppPresetMap(const platform::FileSystem& files, std::u16string configIniPath)
    : files_(files), path_(std::move(configIniPath)) {}

void AppPresetMap::refresh() {
    std::optional<platform::FileStamp> stamp = files_.fileStamp(path_);
    if (read_ && stamp == stamp_) return;
    // An unreadable file maps nothing until it changes again.
    ini_ = settings::IniDocument(stamp ? files_.readBytes(path_).value_or(std::string{}) : std::string{});
    stamp_ = stamp;
    read_ = true;
    values_.clear();
    missingTold_.clear();
}

const std::u16string& AppPresetMap::presetFor(std::u16string_view app) {
    static const std::u16string kNone;
    refresh();
    auto found = values_.find(app);
    // The reader matches key names without regard to ASCII case, as the profile functions do.
    if (found == values_.end())
        found = values_.emplace(std::u16string(app), ini_.read(settings::keys::kAppPresetSection, app)).first;
    const std::u16string& preset = found->second;
    if (preset.empty()) return preset;
    const std::size_t slash = path_.rfind(u'\\');
    std::u16string folder = presets::presetFolderPath(
        std::u16string_view(path_).substr(0, slash == std::u16string::npos ? 0 : slash), preset);
    if (folder.ends_with(u'\\')) folder.pop_back();
    if (files_.exists(folder)) return preset;
    // A mapping to a preset that is gone: given once, so the loader says what is missing, then
    // the application has no preset of its own and the bar shows default, without a message
    // at every tick.
    if (missingTold_.insert(found->first).second) return preset;
    return kNone;
}

}  // namespace tolvane::follow
