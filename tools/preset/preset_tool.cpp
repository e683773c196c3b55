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
    os << "  tolvane-preset help [COMMAND]\n";
}

// Words wrapped to lines of at most 100 characters after the indent.
void printWrapped(std::ostream& os, std::string_view text, std::string_view indent) {
    constexpr std::size_t kWidth = 100;
    std::size_t column = 0;
    while (!text.empty()) {
        std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        if (column > 0 && indent.size() + column + 1 + word.size() > kWidth) {
            os << '\n';
            column = 0;
        }
        os << (column == 0 ? indent : " ") << word;
        column += word.size() + 1;
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    os << '\n';
}

void printCommandHelp(std::ostream& os, const Command& command, std::string_view indent) {
    printWrapped(os, command.summary, indent);
    os << indent << "example: tolvane-preset " << command.example << '\n';
}

// Every command with what it does and an example, then the exit statuses.
void printHelp(std::ostream& os) {
    os << "usage: tolvane-preset COMMAND ARGUMENTS\n"
          "       tolvane-preset help [COMMAND], tolvane-preset COMMAND --help\n"
          "Reads, checks and changes preset documents as the bar reads them. Files are UTF-8; so is the output.\n";
    for (std::span<const Command> group : commandGroups()) {
        for (const Command& command : group) {
            os << "\n  tolvane-preset " << command.usage << '\n';
            printCommandHelp(os, command, "      ");
        }
    }
    os << '\n';
    printWrapped(
        os,
        "Exit status: 0 done; 1 no result (eval, offset, match), an offset with a part the bar reads otherwise, "
        "a document that cannot be read, parsed, changed or written, or a check with findings; 2 wrong "
        "arguments.",
        "");
}

int runHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) {
        printHelp(out);
        return kExitOk;
    }
    const Command* command = args.size() == 2 ? findCommand(args[1]) : nullptr;
    if (command == nullptr) {
        err << "tolvane-preset: no help for \"" << args[1] << "\"\n";
        printUsage(err);
        return kExitUsage;
    }
    out << "usage: tolvane-preset " << command->usage << '\n';
    printCommandHelp(out, *command, "");
    return kExitOk;
}

}  // namespace

bool CommandContext::hasOption(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

int runPresetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        printUsage(err);
        return kExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") return runHelp(args, out, err);
    const Command* command = findCommand(args[0]);
    if (command == nullptr) {
        err << "tolvane-preset: unknown command \"" << args[0] << "\"\n";
        printUsage(err);
        return kExitUsage;
    }
    // Only as the one argument: "--help" elsewhere may be a value or an expression.
    if (args.size() == 2 && args[1] == "--help") return runHelp({"help", args[0]}, out, err);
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
