#include "core/settings/global_settings.hpp"

#include <utility>

#include "core/settings/settings_keys.hpp"
#include "core/settings/settings_template.hpp"

namespace tolvane::settings {

std::u16string configWriteNotice(ConfigWrite result, std::u16string_view path) {
    const std::u16string file(path);
    switch (result) {
        case ConfigWrite::Written:
            return {};
        case ConfigWrite::Unreadable:
            return u"无法读取 " + file + u", 未作修改";
        case ConfigWrite::Unencodable:
            return u"无法写入 " + file + u": 名称含有 GBK 没有的字符, 而文件中有无法转为 UTF-8 的字节";
        case ConfigWrite::Failed:
            return u"无法写入 " + file + u"<br>文件可能被其他程序占用或只读, 修改未保存";
    }
    return {};
}

GlobalSettings::GlobalSettings(platform::FileSystem& files, std::u16string programDirectory)
    : files_(files), programDirectory_(std::move(programDirectory)) {}

std::u16string GlobalSettings::configIniPath() const { return programDirectory_ + u"\\config.ini"; }
std::u16string GlobalSettings::configDatPath() const { return programDirectory_ + u"\\config.dat"; }

std::optional<IniDocument> GlobalSettings::readDocument() const {
    if (std::optional<std::string> bytes = files_.readBytes(configIniPath())) return IniDocument(*bytes);
    // A missing file is an empty one; one that is there but unreadable is not.
    if (files_.exists(configIniPath())) return std::nullopt;
    return IniDocument();
}

ConfigWrite GlobalSettings::store(const IniDocument& ini) {
    return files_.writeBytes(configIniPath(), ini.bytes()) ? ConfigWrite::Written : ConfigWrite::Failed;
}

std::u16string GlobalSettings::read(std::u16string_view section, std::u16string_view key,
                                    std::u16string_view defaultValue) const {
    return readDocument().value_or(IniDocument()).read(section, key, defaultValue);
}

ConfigWrite GlobalSettings::write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    std::optional<IniDocument> ini = readDocument();
    if (!ini) return ConfigWrite::Unreadable;
    if (!ini->write(section, key, value)) return ConfigWrite::Unencodable;
    return store(*ini);
}

void GlobalSettings::writeTemplateIfMissing() {
    if (!files_.exists(configIniPath())) (void)files_.writeBytes(configIniPath(), settingsTemplateBytes());
}

ConfigWrite GlobalSettings::mergeSettingsTemplate() {
    // A read-only directory keeps the copy of an earlier start, if any.
    (void)files_.writeBytes(configDatPath(), settingsTemplateBytes());
    auto templateBytes = files_.readBytes(configDatPath());
    if (!templateBytes) return ConfigWrite::Written;
    const IniDocument templateIni(*templateBytes);
    std::optional<IniDocument> ini = readDocument();
    if (!ini) return ConfigWrite::Unreadable;
    bool changed = false;
    for (const auto& section : templateIni.sectionNames()) {
        for (const auto& key : templateIni.sectionKeyNames(section)) {
            if (!key.empty() && key.front() == u';') continue;  // a comment line that holds "="
            if (!ini->read(section, key).empty()) continue;
            if (!ini->write(section, key, templateIni.read(section, key))) return ConfigWrite::Unencodable;
            changed = true;
        }
    }
    return changed ? store(*ini) : ConfigWrite::Written;
}

GlobalLists GlobalSettings::loadGlobalLists() const {
    const IniDocument ini = readDocument().value_or(IniDocument());
    auto value = [&](std::u16string_view key, std::u16string_view fallback = {}) {
        return ini.read(keys::kSettingsSection, key, fallback);
    };
    GlobalLists lists;
    lists.blacklist = splitList(value(keys::kBlacklist), keys::kListSeparator);
    lists.whitelistMode = value(keys::kWhitelistMode, u"0") == u"1";
    lists.whitelist = splitList(value(keys::kWhitelist), keys::kListSeparator);
    if (files_.exists(configIniPath())) lists.appPresetKeys = ini.sectionKeyNames(keys::kAppPresetSection);
    return lists;
}

ConfigWrite GlobalSettings::applyExclusion(TextList& blacklist, std::u16string_view exeName, bool excluded) {
    std::optional<IniDocument> ini = readDocument();
    if (!ini) return ConfigWrite::Unreadable;
    TextList stored = splitList(ini->read(keys::kSettingsSection, keys::kBlacklist), keys::kListSeparator);
    const int index = findInList(stored, exeName);
    if ((index != -1) == excluded) {
        blacklist = std::move(stored);
        return ConfigWrite::Written;
    }
    if (excluded)
        stored.emplace_back(exeName);
    else
        stored.erase(stored.begin() + (index - 1));
    if (!ini->write(keys::kSettingsSection, keys::kBlacklist, joinList(stored, keys::kListSeparator)))
        return ConfigWrite::Unencodable;
    const ConfigWrite result = store(*ini);
    if (result == ConfigWrite::Written) blacklist = std::move(stored);
    return result;
}

TextList GlobalSettings::appsMappedTo(std::u16string_view presetName) const {
    return settings::appsMappedTo(readDocument().value_or(IniDocument()), presetName);
}

ConfigWrite GlobalSettings::removeMappingsTo(std::u16string_view presetName) {
    std::optional<IniDocument> ini = readDocument();
    if (!ini) return ConfigWrite::Unreadable;
    const TextList apps = settings::appsMappedTo(*ini, presetName);
    if (apps.empty()) return ConfigWrite::Written;
    for (const std::u16string& app : apps) (void)ini->remove(keys::kAppPresetSection, app);
    return store(*ini);
}

}  // namespace tolvane::settings
