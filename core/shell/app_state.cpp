#include "core/shell/app_state.hpp"

#include <utility>

namespace tolvane::shell {

AppState makeInitialState(settings::TextList commandArgs) {
    AppState state;
    state.commandArgs = std::move(commandArgs);
    if (state.commandArgs.empty()) state.commandArgs.emplace_back();
    return state;
}

}  // namespace tolvane::shell
