#pragma once
// config.ini in the program directory: single values read at the moment of use,
// the template merge run at every start, and the application lists.
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"
#include "core/settings/text_list.hpp"

namespace tolvane::settings {

// The lists the bar keeps in memory until the next reload.
struct GlobalLists {
    TextList blacklist;
    bool whitelistMode = false;
    TextList whitelist;
    TextList appPresetKeys;  // executable file names of the application map
};

class GlobalSettings {
public:
    GlobalSettings(platform::FileSystem& files, std::u16string programDirectory);

    const std::u16string& programDirectory() const { return programDirectory_; }
    std::u16string configIniPath() const;
    std::u16string configDatPath() const;

    // One value of config.ini (decoded from code page 936); defaultValue when missing.
    [[nodiscard]] std::u16string read(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue = {}) const;
    // Writes one value into config.ini; false when the file could not be written.
    [[nodiscard]] bool write(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    // Writes the template to config.ini when the file does not exist.
    void writeTemplateIfMissing();

    // Restores every template key that config.ini lacks or has emptied, leaving the
    // user's own keys, comments and line order alone. Refreshes config.dat first.
    void mergeSettingsTemplate();

    // Reads the blacklist, whitelist mode, whitelist and application map keys.
    [[nodiscard]] GlobalLists loadGlobalLists() const;

    // The blacklist after the "exclude" check mark of an application changed, written
    // to config.ini. Nothing is written when the list already says what the mark says;
    // false when config.ini could not be written (the list in memory is changed anyway).
    [[nodiscard]] bool applyExclusion(TextList& blacklist, std::u16string_view exeName, bool excluded);

private:
    std::string readIniBytes() const;

    platform::FileSystem& files_;
    std::u16string programDirectory_;
};

}  // namespace tolvane::settings
