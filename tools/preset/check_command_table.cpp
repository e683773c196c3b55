#include <string>

#include "tools/preset/preset_check.hpp"
#include "tools/preset/preset_tool.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::tools {
namespace {

constexpr std::string_view kCheckUsage = "check PRESETDIR";

// One line per finding and note, then a line saying the folder is clean or how many
// findings there are, all on out: the count belongs with the findings it counts. Paths
// are shown with "/", as the names inside the folder are, whichever slash was typed.
int runCheck(const CommandContext& c) {
    if (c.positional.size() != 1) {
        c.err << "usage: tolvane-preset " << kCheckUsage << '\n';
        return kExitUsage;
    }
    const std::string& typed = c.positional[0];
    std::vector<preset::Finding> findings = preset::checkPresetFolder(typed);
    const std::string folder = withForwardSlashes(typed);
    std::size_t faults = 0;
    for (const preset::Finding& finding : findings) {
        c.out << preset::formatFinding(finding, folder) << '\n';
        if (!finding.note) ++faults;
    }
    if (faults == 0) {
        c.out << "tolvane-preset: no findings in " << folder << '\n';
        return kExitOk;
    }
    c.out << "tolvane-preset: " << faults << (faults == 1 ? " finding" : " findings") << " in " << folder << '\n';
    return kExitFailed;
}

constexpr Command kCheckCommands[] = {
    {"check",
     kCheckUsage,
     {},
     runCheck,
     "Checks a preset folder as the bar reads it: parse errors, misspelt keys, offsets, key notation, actions, "
     "icons, sounds, numbers out of range, title patterns and documents nothing leads to, each with its file, line "
     "and column; notes say which applications config.ini maps to the preset. Exits 1 when it finds anything but "
     "notes.",
     "check preset/notepad"},
};

}  // namespace

std::span<const Command> checkCommands() { return kCheckCommands; }

}  // namespace tolvane::tools
