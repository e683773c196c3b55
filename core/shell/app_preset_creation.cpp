#include "core/shell/app_preset_creation.hpp"

#include "core/presets/preset_names.hpp"
#include "core/settings/settings_keys.hpp"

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
    }
    if (!settings.write(settings::keys::kAppPresetSection, exeName, result.presetName))
        result.outcome = AppPresetCreation::MappingFailed;
    return result;
}

std::u16string appPresetNotice(const AppPresetResult& result) {
    const std::u16string name = u"<b>" + result.presetName + u"</b>";
    switch (result.outcome) {
        case AppPresetCreation::NoApplication:
            return u"没有正在跟随的程序";
        case AppPresetCreation::UnsafeName:
            return u"程序名不能用作配置名: " + name;
        case AppPresetCreation::Created:
            return u"已新建配置 " + name + u"<br>用“编辑配置 > 编辑”修改它";
        case AppPresetCreation::Existed:
            return u"配置 " + name + u" 已存在, 已用于此程序";
        case AppPresetCreation::CopyFailed:
            return u"无法新建配置 " + name + u": 复制 default 失败";
        case AppPresetCreation::MappingFailed:
            return u"无法写入 config.ini, 配置 " + name + u" 未关联到此程序";
    }
    return {};
}

}  // namespace tolvane::shell
