#include "core/settings/global_settings.hpp"

#include <utility>

#include "core/settings/ini_file.hpp"
#include "core/settings/section_scan.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::settings {

using text::cp936ToUtf16;
using text::utf16ToCp936;

GlobalSettings::GlobalSettings(platform::FileSystem& files, std::u16string programDirectory)
    : files_(files), programDirectory_(std::move(programDirectory)) {}

std::u16string GlobalSettings::configIniPath() const { return programDirectory_ + u"\\config.ini"; }
std::u16string GlobalSettings::configDatPath() const { return programDirectory_ + u"\\config.dat"; }

std::string GlobalSettings::readIniBytes() const { return files_.readBytes(configIniPath()).value_or(std::string{}); }

std::u16string GlobalSettings::read(std::u16string_view section, std::u16string_view key,
                                    std::u16string_view defaultValue) const {
    return cp936ToUtf16(
        iniReadValue(readIniBytes(), utf16ToCp936(section), utf16ToCp936(key), utf16ToCp936(defaultValue)));
}

bool GlobalSettings::write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    std::string updated = iniWriteValue(readIniBytes(), utf16ToCp936(section), utf16ToCp936(key), utf16ToCp936(value));
    return files_.writeBytes(configIniPath(), updated);
}

void GlobalSettings::writeTemplateIfMissing() {
    if (!files_.exists(configIniPath())) (void)files_.writeBytes(configIniPath(), settingsTemplateBytes());
}

void GlobalSettings::mergeSettingsTemplate() {
    // A read-only directory keeps the copy of an earlier start, if any.
    (void)files_.writeBytes(configDatPath(), settingsTemplateBytes());
    auto templateBytes = files_.readBytes(configDatPath());
    if (!templateBytes) return;
    std::string ini = readIniBytes();
    bool changed = false;
    for (const auto& section : sectionNames(*templateBytes)) {
        std::string sectionBytes = utf16ToCp936(section);
        for (const auto& key : sectionKeyNames(*templateBytes, section)) {
            if (!key.empty() && key.front() == u';') continue;  // a comment line that holds "="
            std::string keyBytes = utf16ToCp936(key);
            if (!iniReadValue(ini, sectionBytes, keyBytes).empty()) continue;
            ini = iniWriteValue(ini, sectionBytes, keyBytes, iniReadValue(*templateBytes, sectionBytes, keyBytes));
            changed = true;
        }
    }
    if (changed) (void)files_.writeBytes(configIniPath(), ini);
}

GlobalLists GlobalSettings::loadGlobalLists() const {
    std::string ini = readIniBytes();
    auto value = [&](std::u16string_view key, std::u16string_view fallback = {}) {
        return cp936ToUtf16(
            iniReadValue(ini, utf16ToCp936(keys::kSettingsSection), utf16ToCp936(key), utf16ToCp936(fallback)));
    };
    GlobalLists lists;
    lists.blacklist = splitList(value(keys::kBlacklist), keys::kListSeparator);
    lists.whitelistMode = value(keys::kWhitelistMode, u"0") == u"1";
    lists.whitelist = splitList(value(keys::kWhitelist), keys::kListSeparator);
    if (files_.exists(configIniPath())) lists.appPresetKeys = sectionKeyNames(ini, keys::kAppPresetSection);
    return lists;
}

bool GlobalSettings::applyExclusion(TextList& blacklist, std::u16string_view exeName, bool excluded) {
    int index = findInList(blacklist, exeName);
    if (excluded) {
        if (index != -1) return true;
        blacklist.emplace_back(exeName);
    } else {
        if (index == -1) return true;
        blacklist.erase(blacklist.begin() + (index - 1));
    }
    return write(keys::kSettingsSection, keys::kBlacklist, joinList(blacklist, keys::kListSeparator));
}

}  // namespace tolvane::settings
