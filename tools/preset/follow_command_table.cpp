#include "tools/preset/follow_commands.hpp"
#include "tools/preset/preset_tool.hpp"

namespace tolvane::tools {
namespace {

int runEval(const CommandContext& c) { return preset::runEval(c.positional, c.out, c.err); }
int runOffset(const CommandContext& c) { return preset::runOffset(c.positional, c.out, c.err); }
int runMatch(const CommandContext& c) { return preset::runMatch(c.positional, c.out, c.err); }

// No options: a leading "-" belongs to an expression or a number.
constexpr Command kFollowCommands[] = {
    {"eval",
     "eval EXPR",
     {},
     runEval,
     "Evaluates an expression as the bar evaluates offsets (angles in degrees) and prints the result; an empty line "
     "when it fails.",
     "eval \"sin(30)*2\""},
    {"offset",
     "offset x|y EXPR POS SIZE BARSIZE",
     {},
     runOffset,
     "Puts the followed window's position and size and the bar's size in place of x, mw and w (or y, mh and h), "
     "evaluates, and prints the substituted text, the result and the coordinate the bar takes; on standard error "
     "it names each part the bar drops or reads otherwise than written, such as a name in capitals.",
     "offset x \"x+mw\" -8 1936 120"},
    {"match",
     "match PATTERN TITLE",
     {},
     runMatch,
     "Runs a subMenu title pattern on a window title as the bar does (letter case ignored) and prints, one to a "
     "line: \"matches\" or \"does not match\" (\"does not match: the pattern does not compile\" for a pattern that "
     "does not compile); true, or false when the pattern did not run; the number of matches; each match's text.",
     "match \"Save As|另存为\" \"Save As\""},
};

}  // namespace

std::span<const Command> followCommands() { return kFollowCommands; }

}  // namespace tolvane::tools
