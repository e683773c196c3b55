#include "core/shell/app_state.hpp"

#include <utility>

namespace tolvane::shell {

AppState makeInitialState(settings::TextList commandArgs) {
    AppState state;
    state.startup.commandArgs = std::move(commandArgs);
    if (state.startup.commandArgs.empty()) state.startup.commandArgs.emplace_back();
    return state;
}

}  // namespace tolvane::shell
