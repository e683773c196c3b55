#include "core/actions/menu_click_handler.hpp"

#include <string>

#include "core/actions/click_sound.hpp"

namespace tolvane::actions {
namespace {

// Marks a click as running for as long as its action takes.
class RunningMark {
public:
    explicit RunningMark(bool& running) : running_(running) { running_ = true; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
    ~RunningMark() { running_ = false; }

private:
    bool& running_;
};

}  // namespace

MenuClickHandler::MenuClickHandler(const ActionPorts& ports, const ActionSources& sources, const SoundPorts& sound)
    : runner_(ports, sources),
      shown_(sources.shown),
      settings_(sources.settings),
      sound_(sound),
      sounds_(sound.player) {}

ClickOutcome MenuClickHandler::handleMenuClick(const ClickPlace& place, ClickButton button) {
    if (running_) return ClickOutcome::Dropped;
    const std::u16string action = shown_.clickAction(place, button);
    const std::u16string sound = chooseClickSound(shown_, settings_, sound_.files, place);

    ActionOutcome outcome;
    {
        RunningMark mark(running_);
        outcome = runner_.runAction(action);
    }
    if (outcome == ActionOutcome::ProgramEnds) return ClickOutcome::ProgramEnds;
    if (!sound.empty()) sounds_.play(sound);
    return ClickOutcome::Handled;
}

}  // namespace tolvane::actions
