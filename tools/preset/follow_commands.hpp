#pragma once
// The preset tool's commands for trying offset expressions and title patterns:
//   eval EXPR                            evaluate in degree mode
//   offset x|y EXPR POS SIZE BARSIZE     substitute as the bar's placement does, evaluate
//   match PATTERN TITLE                  run a title pattern with the tracker's options
// Each takes the arguments after the command name (UTF-8, positional only: a leading
// "-" is part of an expression or number), writes to out and err, and returns the
// exit code: 0 success, 1 empty result, no match or a warning, 2 wrong arguments.
#include <iosfwd>
#include <string>
#include <vector>

namespace tolvane::preset {

// Prints the result text on one line; exit 1 when it is empty.
int runEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints the substituted text, the result text and the coordinate the bar would take, and on
// err each part the bar drops or reads otherwise than written (a name in the wrong case, an
// unknown name); exit 1 when the result is empty or there is such a part.
int runOffset(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Prints "matches" or "does not match", then true or false (the result of execute), the
// match count and each match's text; exit 1 without a match.
int runMatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::preset
