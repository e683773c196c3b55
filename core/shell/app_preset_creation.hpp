#pragma once
// "新建配置": a preset of its own for the followed application, made as a copy of the
// default preset and mapped to the application in config.ini, so the user can shape it
// with "编辑" from there. An existing preset of that name is never overwritten: it is
// mapped and shown as it is.
#include <string>
#include <string_view>

#include "core/platform/file_system.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::shell {

enum class AppPresetCreation {
    NoApplication,  // no application is followed
    UnsafeName,     // the executable's name cannot name a folder of its own among the presets
    Created,
    Existed,  // the preset was there already and is mapped as it is
    CopyFailed,
    MappingFailed,  // config.ini could not be written
};

struct AppPresetResult {
    AppPresetCreation outcome = AppPresetCreation::NoApplication;
    std::u16string presetName;      // the executable's name without its extension
    std::u16string mappingProblem;  // for MappingFailed: why config.ini was not written, naming it
};

// Makes preset\NAME from preset\default for the executable exeName ("notepad.exe" gives
// "notepad"), describes it as the executable's own, and maps exeName to it in config.ini's
// application map.
[[nodiscard]] AppPresetResult createAppPreset(platform::FileSystem& files, settings::GlobalSettings& settings,
                                              std::u16string_view exeName);

// The description a new preset gets in place of default's, naming the program it is for.
[[nodiscard]] std::u16string appPresetDescription(std::u16string_view exeName);

// The notice the bar shows for the result (tooltip markup).
[[nodiscard]] std::u16string appPresetNotice(const AppPresetResult& result);

}  // namespace tolvane::shell
