#include "core/shell/app_preset_creation.hpp"

#include "core/preset_list/preset_description.hpp"
#include "core/presets/preset_names.hpp"
#include "core/settings/settings_keys.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::shell {
namespace {

std::u16string withoutExtension(std::u16string_view fileName) {
    const std::size_t dot = fileName.rfind(u'.');
    return std::u16string(dot == std::u16string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot));
}

}  // namespace

AppPresetResult createAppPreset(platform::FileSystem& files, settings::GlobalSettings& settings,
                                std::u16string_view exeName) {
    AppPresetResult result;
    if (exeName.empty()) return result;
    result.presetName = withoutExtension(exeName);
    // The name becomes a folder under preset\ and a value in config.ini: it may lead nowhere else.
    if (!presets::isPlainName(result.presetName) || !presets::isPlainName(exeName)) {
        result.outcome = AppPresetCreation::UnsafeName;
        return result;
    }
    const std::u16string& directory = settings.programDirectory();
    std::u16string folder = presets::presetFolderPath(directory, result.presetName);
    if (folder.ends_with(u'\\')) folder.pop_back();
    if (files.exists(folder)) {
        result.outcome = AppPresetCreation::Existed;
    } else {
        std::u16string source = presets::presetFolderPath(directory, presets::kDefaultPreset);
        if (source.ends_with(u'\\')) source.pop_back();
        if (!files.copyFolder(source, folder)) {
            result.outcome = AppPresetCreation::CopyFailed;
            return result;
        }
        result.outcome = AppPresetCreation::Created;
        // The copy says whose it is, not that it is the default preset. Without it the preset
        // still works, so a failed write only leaves default's description.
        (void)files.writeBytes(folder + u"\\" + std::u16string(preset_list::kDescriptionFile),
                               text::utf16ToUtf8(appPresetDescription(exeName)));
    }
    const settings::ConfigWrite mapping = settings.write(settings::keys::kAppPresetSection, exeName, result.presetName);
    if (mapping != settings::ConfigWrite::Written) {
        result.outcome = AppPresetCreation::MappingFailed;
        result.mappingProblem = settings::configWriteNotice(mapping, settings.configIniPath());
    }
    return result;
}

std::u16string appPresetDescription(std::u16string_view exeName) {
    const std::u16string name(exeName);
    return name + u" 的预设：由“新建配置”复制 default 而来。\r\nPreset for " + name +
           u", made by \"新建配置\" as a copy of default.\r\n";
}

std::u16string appPresetNotice(const AppPresetResult& result) {
    const std::u16string name = u"<b>" + result.presetName + u"</b>";
    switch (result.outcome) {
        case AppPresetCreation::NoApplication:
            return u"没有正在跟随的程序";
        case AppPresetCreation::UnsafeName:
            return u"程序名不能用作配置名: " + name;
        case AppPresetCreation::Created:
            return u"已新建配置 " + name +
                   u"<br>用“编辑配置 > 编辑模式”在栏上修改它<br>（或用“编辑配置 > 编辑”改 JSON）";
        case AppPresetCreation::Existed:
            return u"配置 " + name + u" 已存在, 已用于此程序";
        case AppPresetCreation::CopyFailed:
            return u"无法新建配置 " + name + u": 复制 default 失败";
        case AppPresetCreation::MappingFailed:
            return result.mappingProblem + u"<br>配置 " + name + u" 未关联到此程序";
    }
    return {};
}

}  // namespace tolvane::shell
