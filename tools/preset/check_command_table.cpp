#include <string>

#include "tools/preset/preset_check.hpp"
#include "tools/preset/preset_tool.hpp"

namespace tolvane::tools {
namespace {

constexpr std::string_view kCheckUsage = "check PRESETDIR";

// One line per finding on out; a count on err when there are any.
int runCheck(const CommandContext& c) {
    if (c.positional.size() != 1) {
        c.err << "usage: tolvane-preset " << kCheckUsage << '\n';
        return kExitUsage;
    }
    const std::string& folder = c.positional[0];
    std::vector<preset::Finding> findings = preset::checkPresetFolder(folder);
    for (const preset::Finding& finding : findings) c.out << preset::formatFinding(finding, folder) << '\n';
    if (findings.empty()) return kExitOk;
    c.err << "tolvane-preset: " << findings.size() << (findings.size() == 1 ? " finding" : " findings") << " in "
          << folder << '\n';
    return kExitFailed;
}

constexpr Command kCheckCommands[] = {
    {"check", kCheckUsage, {}, runCheck},
};

}  // namespace

std::span<const Command> checkCommands() { return kCheckCommands; }

}  // namespace tolvane::tools
