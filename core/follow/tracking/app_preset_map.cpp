#include "core/follow/tracking/app_preset_map.hpp"

#include <utility>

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
}

const std::u16string& AppPresetMap::presetFor(std::u16string_view app) {
    refresh();
    auto found = values_.find(app);
    if (found != values_.end()) return found->second;
    // The reader matches key names without regard to ASCII case, as the profile functions do.
    std::u16string value = ini_.read(settings::keys::kAppPresetSection, app);
    return values_.emplace(std::u16string(app), std::move(value)).first->second;
}

}  // namespace tolvane::follow
