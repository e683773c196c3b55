#include "tools/preset/app_map_note.hpp"

#include <filesystem>
#include <system_error>

#include "core/presets/preset_names.hpp"
#include "core/settings/ini_document.hpp"
#include "core/settings/settings_template.hpp"
#include "core/text/encoding.hpp"
#include "tools/preset/tool_files.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::preset {
namespace {

using tools::pathOf;
using tools::utf8Of;

// "a", "a and b", "a, b and c"
std::string joined(const std::vector<std::u16string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += text::utf16ToUtf8(names[i]);
    }
    return out;
}

}  // namespace

std::vector<std::u16string> appsMappedTo(std::string_view iniBytes, std::u16string_view presetName) {
    return settings::appsMappedTo(settings::IniDocument(iniBytes), presetName);
}

std::string appMapNote(const std::string& folderUtf8, bool hasSubMenuRules) {
    // The program directory as the folder was named, so that a relative name gives a relative one.
    auto normal = [](const std::filesystem::path& path) {
        std::filesystem::path out = path.lexically_normal();
        return out.has_filename() ? out : out.parent_path();
    };
    auto isName = [](const std::filesystem::path& path) {
        std::filesystem::path name = path.filename();
        return !name.empty() && name != "." && name != "..";
    };
    std::filesystem::path folder = normal(pathOf(folderUtf8));
    if (folder.is_relative() && !(isName(folder) && isName(folder.parent_path()))) {
        std::error_code ec;
        folder = normal(std::filesystem::absolute(folder, ec));
    }
    std::u16string presetName = text::utf8ToUtf16(utf8Of(folder.filename()));
    std::filesystem::path iniPath = folder.parent_path().parent_path() / "config.ini";

    std::string bytes, error;
    bool found = tools::readWholeFile(utf8Of(iniPath), bytes, error);
    std::vector<std::u16string> apps = appsMappedTo(found ? bytes : settings::settingsTemplateBytes(), presetName);
    std::string where = tools::genericUtf8Of(iniPath);
    std::string note;
    if (!found) {
        note = "no " + where + " yet; the one the bar writes there at its first start maps " +
               (apps.empty() ? "no application" : joined(apps)) + " to this preset";
    } else if (!apps.empty()) {
        return where + " maps " + joined(apps) + " to this preset";
    } else {
        note = "nothing in " + where + " maps an application to this preset";
    }
    if (!apps.empty()) return note;
    if (presetName == presets::kDefaultPreset) {
        note += "; as \"default\" it is shown for every application without a preset of its own";
    } else {
        note += ", so the bar shows it only when it is chosen in the preset list";
    }
    if (hasSubMenuRules) note += "; its subMenu rules run only for an application mapped to it";
    return note;
}

}  // namespace tolvane::preset
