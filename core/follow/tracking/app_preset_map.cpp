#include "core/follow/tracking/app_preset_map.hpp"

#include <utility>

#include "core/settings/ini_file.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::follow {
AppPresetMap::AppPresetMap(const platform::FileSystem& files, std::u16string configIniPath)
    : files_(files), path_(std::move(configIniPath)) {}

void AppPresetMap::refresh() {
    std::optional<platform::FileStamp> stamp = files_.fileStamp(path_);
    if (read_ && stamp == stamp_) return;
    // An unreadable file maps nothing until it changes again.
    bytes_ = stamp ? files_.readBytes(path_).value_or(std::string{}) : std::string{};
    stamp_ = stamp;
    read_ = true;
    values_.clear();
}

const std::u16string& AppPresetMap::presetFor(std::u16string_view app) {
    refresh();
    auto found = values_.find(app);
    if (found != values_.end()) return found->second;
    // The reader matches key names without regard to ASCII case, as the profile functions do.
    std::u16string value = text::cp936ToUtf16(
        settings::iniReadValue(bytes_, text::utf16ToCp936(settings::keys::kAppPresetSection), text::utf16ToCp936(app)));
    return values_.emplace(std::u16string(app), std::move(value)).first->second;
}

}  // namespace tolvane::follow
