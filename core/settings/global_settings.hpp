#pragma once
// config.ini in the program directory: single values read at the moment of use,
// the template merge run at every start, and the application lists. The file is read
// and written in the encoding it has (see ini_document.hpp).
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"
#include "core/settings/ini_document.hpp"
#include "core/settings/text_list.hpp"

namespace tolvane::settings {

// The lists the bar keeps in memory until the next reload.
struct GlobalLists {
    TextList blacklist;
    bool whitelistMode = false;
    TextList whitelist;
    TextList appPresetKeys;  // executable file names of the application map
};

// What became of a change to config.ini.
enum class ConfigWrite {
    Written,      // the file holds the change (or already held it)
    Unreadable,   // the file is there but could not be read: a write would lose what it holds
    Unencodable,  // a character code page 936 lacks, in a file that cannot move to UTF-8 without loss
    Failed,       // the file could not be replaced (held open by another program, read-only)
};

// What the bar tells the user when a change was not stored, naming the file; empty for Written.
[[nodiscard]] std::u16string configWriteNotice(ConfigWrite result, std::u16string_view path);

class GlobalSettings {
public:
    GlobalSettings(platform::FileSystem& files, std::u16string programDirectory);

    const std::u16string& programDirectory() const { return programDirectory_; }
    std::u16string configIniPath() const;
    std::u16string configDatPath() const;

    // One value of config.ini; defaultValue when missing or when the file cannot be read.
    [[nodiscard]] std::u16string read(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue = {}) const;
    // Writes one value into config.ini, keeping everything else the file holds.
    [[nodiscard]] ConfigWrite write(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    // Writes the template to config.ini when the file does not exist.
    void writeTemplateIfMissing();

    // Restores every template key that config.ini lacks or has emptied, leaving the
    // user's own keys, comments and line order alone. Refreshes config.dat first. A
    // config.ini that cannot be read is left alone.
    ConfigWrite mergeSettingsTemplate();

    // Reads the blacklist, whitelist mode, whitelist and application map keys.
    [[nodiscard]] GlobalLists loadGlobalLists() const;

    // Adds the application to the blacklist or takes it out: the list is read from the
    // file (which the user may have edited since start), changed and written. When the
    // file holds the result, blacklist becomes the list it holds; otherwise it is unchanged.
    [[nodiscard]] ConfigWrite applyExclusion(TextList& blacklist, std::u16string_view exeName, bool excluded);

    // The applications the application map gives the preset.
    [[nodiscard]] TextList appsMappedTo(std::u16string_view presetName) const;
    // Removes every mapping to the preset from the application map.
    [[nodiscard]] ConfigWrite removeMappingsTo(std::u16string_view presetName);

private:
    // The file as read; an empty one when there is none, nothing when it cannot be read.
    [[nodiscard]] std::optional<IniDocument> readDocument() const;
    [[nodiscard]] ConfigWrite store(const IniDocument& ini);

    platform::FileSystem& files_;
    std::u16string programDirectory_;
};

}  // namespace tolvane::settings
