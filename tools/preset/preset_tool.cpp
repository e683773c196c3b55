#include "tools/preset/preset_tool.hpp"

#include <algorithm>
#include <array>

namespace tolvane::tools {
namespace {

// Every command group's table; a new group adds its table here.
std::array<std::span<const Command>, 3> commandGroups() { return {jsonCommands(), followCommands(), checkCommands()}; }

const Command* findCommand(std::string_view name) {
    for (std::span<const Command> group : commandGroups()) {
        for (const Command& command : group) {
            if (command.name == name) return &command;
        }
    }
    return nullptr;
}

void printUsage(std::ostream& os) {
    os << "usage: tolvane-preset COMMAND ARGUMENTS\n";
    for (std::span<const Command> group : commandGroups()) {
        for (const Command& command : group) os << "  tolvane-preset " << command.usage << '\n';
    }
}

}  // namespace

bool CommandContext::hasOption(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

int runPresetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        printUsage(args.empty() ? err : out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const Command* command = findCommand(args[0]);
    if (command == nullptr) {
        err << "tolvane-preset: unknown command \"" << args[0] << "\"\n";
        printUsage(err);
        return kExitUsage;
    }
    CommandContext context{{}, {}, out, err};
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Only the command's own options are options: "-8" or "-x" are positional (expressions, values).
        bool known = std::find(command->options.begin(), command->options.end(), args[i]) != command->options.end();
        if (known) {
            context.options.push_back(args[i]);
        } else {
            context.positional.push_back(args[i]);
        }
    }
    return command->run(context);
}

}  // namespace tolvane::tools
