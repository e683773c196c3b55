#pragma once
// tolvane-preset: a command-line tool for preset authors and scripts. Commands
// come from tables, one per command group, so later groups add their own file.
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::tools {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the document could not be read, parsed, changed or written; check found faults
inline constexpr int kExitUsage = 2;   // unknown command, wrong arguments, bad value

// What a command gets: its positional arguments (UTF-8), the options seen, and the streams.
struct CommandContext {
    std::vector<std::string> positional;
    std::vector<std::string> options;  // known options given, as written ("--pretty")
    std::ostream& out;
    std::ostream& err;

    bool hasOption(std::string_view option) const;
};

// One command: name, usage line, the options it knows, the code that runs it, and for
// help what it does and an example of its use.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::span<const std::string_view> options;
    int (*run)(const CommandContext& context);
    std::string_view summary;
    std::string_view example;  // the arguments after "tolvane-preset"
};

// The JSON document commands: parse, get, set.
std::span<const Command> jsonCommands();
// The expression and title pattern commands: eval, offset, match.
std::span<const Command> followCommands();
// The preset folder check: check.
std::span<const Command> checkCommands();

// Runs the tool with `args` (without the program name); returns the exit code. "help",
// "--help" and "-h" print every command's usage with an example, "help COMMAND" and
// "COMMAND --help" one command's.
int runPresetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::tools
