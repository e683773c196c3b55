#pragma once
// Performs one action text: gives the focus back to the followed window, waits the
// delay while the bar stays responsive, then does what the verb asks on the window
// that is the target after the wait.
#include <string_view>

#include "core/actions/action_ports.hpp"
#include "core/actions/opacity_cycle.hpp"
#include "core/actions/shown_actions.hpp"
#include "core/follow/tracking_state.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"
#include "core/platform/process_queries.hpp"
#include "core/settings/global_settings.hpp"

namespace tolvane::actions {

// Shown instead of sending keys that the system would drop.
inline constexpr std::u16string_view kElevatedTargetNotice =
    u"无法向以管理员身份运行的窗口发送按键\nKeys cannot be sent to a window that runs as administrator";

// Shown when an action's program, document or address could not be started or opened;
// the text that failed follows.
inline constexpr std::u16string_view kStartFailedNotice = u"无法启动 ";
inline constexpr std::u16string_view kOpenFailedNotice = u"无法打开 ";
// Shown when the system took only part of a key action's keys.
inline constexpr std::u16string_view kKeysCutShortNotice = u"按键未能全部发送: ";

// The system and the bar, as an action uses them.
struct ActionPorts {
    platform::Desktop& desktop;
    const platform::ProcessQueries& processes;
    Waiter& waiter;
    Launcher& launcher;
    KeySender& keys;
    WindowStyler& windows;
    const InputPermission& inputPermission;
    ActionHost& host;
};

// What an action reads: the shown document (delay), config.ini (delay, program
// directory), the window the bar follows and the bar's own window.
struct ActionSources {
    const ShownActions& shown;
    const settings::GlobalSettings& settings;
    const follow::TrackingState& tracking;
    const platform::BarWindowPort& bar;
};

enum class ActionOutcome {
    Finished,     // done, or nothing to do: the click sound may follow
    ProgramEnds,  // the action ended the program, or it began ending during the wait
};

class ActionRunner {
public:
    ActionRunner(const ActionPorts& ports, const ActionSources& sources);

    // Performs the action text. An empty text, or a click while the bar itself is the
    // target, activates nothing and does not wait. A program that does not start, a
    // document or address the shell refuses, or keys the system cut short show a notice
    // naming what failed; a malformed key text is noted in the log.
    [[nodiscard]] ActionOutcome runAction(std::u16string_view text);

    // Makes the window topmost (bringing it to the front first) or takes that away.
    void toggleTopmost(platform::WindowId window);

private:
    void sendKeys(std::u16string_view notation, platform::WindowId target);
    void runProgram(std::u16string_view command, platform::WindowId target);

    ActionPorts ports_;
    ActionSources sources_;
    OpacityCycle opacity_;
};

}  // namespace tolvane::actions
