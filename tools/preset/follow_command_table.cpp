#include "tools/preset/follow_commands.hpp"
#include "tools/preset/preset_tool.hpp"

namespace tolvane::tools {
namespace {

int runEval(const CommandContext& c) { return preset::runEval(c.positional, c.out, c.err); }
int runOffset(const CommandContext& c) { return preset::runOffset(c.positional, c.out, c.err); }
int runMatch(const CommandContext& c) { return preset::runMatch(c.positional, c.out, c.err); }

// No options: a leading "-" belongs to an expression or a number.
constexpr Command kFollowCommands[] = {
    {"eval", "eval EXPR", {}, runEval},
    {"offset", "offset x|y EXPR POS SIZE BARSIZE", {}, runOffset},
    {"match", "match PATTERN TITLE", {}, runMatch},
};

}  // namespace

std::span<const Command> followCommands() { return kFollowCommands; }

}  // namespace tolvane::tools
