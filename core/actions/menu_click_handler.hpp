#pragma once
// The bar's answer to a click on a header or an item: the action stored at that place
// of the shown document runs, then the click sound plays.
#include "core/actions/action_runner.hpp"
#include "core/actions/click_sound.hpp"
#include "core/actions/shown_actions.hpp"
#include "core/actions/sound_player.hpp"
#include "core/platform/file_system.hpp"

namespace tolvane::actions {

// Where click sounds come from and go to.
struct SoundPorts {
    const platform::FileSystem& files;
    SoundPlayer& player;
};

enum class ClickOutcome {
    Handled,      // the action ran (or there was none) and the click sound played when one was found
    Dropped,      // another click's action was still waiting: this click did nothing
    ProgramEnds,  // the program is ending: no sound plays
};

class MenuClickHandler {
public:
    MenuClickHandler(const ActionPorts& ports, const ActionSources& sources, const SoundPorts& sound);

    // Reads the action and the sound of the place before anything waits, so a preset
    // switch during the delay never makes the click read groups that are gone; the
    // action then runs on the target of the moment. A click that arrives while another
    // click's action waits is dropped rather than nested.
    [[nodiscard]] ClickOutcome handleMenuClick(const ClickPlace& place, ClickButton button);

    // The runner, for callers that perform an action text of their own.
    ActionRunner& runner() { return runner_; }

private:
    ActionRunner runner_;
    const ShownActions& shown_;
    const settings::GlobalSettings& settings_;
    SoundPorts sound_;
    ClickSoundPlayer sounds_;
    bool running_ = false;
};

}  // namespace tolvane::actions
