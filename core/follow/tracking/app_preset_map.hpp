#pragma once
// The application map of config.ini (section "特定应用": executable name = preset
// name), read from the file again only when its write time or size changed, so the
// tracking tick can ask every 50 ms without reading the file.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"
#include "core/settings/ini_document.hpp"

namespace tolvane::follow {

class AppPresetMap {
public:
    AppPresetMap(const platform::FileSystem& files, std::u16string configIniPath);

    // The preset mapped to the executable name (names match without regard to letter
    // case); empty when the file maps none, or maps one whose folder is missing and was
    // given once already since the file last changed. Valid until the next call.
    [[nodiscard]] const std::u16string& presetFor(std::u16string_view app);

private:
    void refresh();

    const platform::FileSystem& files_;
    std::u16string path_;
    bool read_ = false;
    std::optional<platform::FileStamp> stamp_;
    settings::IniDocument ini_;
    std::map<std::u16string, std::u16string, std::less<>> values_;  // by executable name as asked
    std::set<std::u16string> missingTold_;                          // applications whose missing preset was given once
};

}  // namespace tolvane::follow
