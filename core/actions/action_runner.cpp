#include "core/actions/action_runner.hpp"

#include <string>

#include "core/actions/action_delay.hpp"
#include "core/actions/action_string.hpp"
#include "core/actions/run_command.hpp"
#include "core/settings/settings_keys.hpp"

namespace tolvane::actions {
namespace {

std::u16string ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string decimal(std::size_t value) { return ascii(std::to_string(value)); }

}  // namespace

ActionRunner::ActionRunner(const ActionPorts& ports, const ActionSources& sources) : ports_(ports), sources_(sources) {}

ActionOutcome ActionRunner::runAction(std::u16string_view text) {
    if (text.empty()) return ActionOutcome::Finished;
    const platform::WindowId clickedTarget = sources_.tracking.targetWindow;
    if (clickedTarget != platform::WindowId::None && clickedTarget == sources_.bar.windowId())
        return ActionOutcome::Finished;

    ports_.desktop.activateWindow(clickedTarget);
    (void)ports_.desktop.setForegroundWindow(clickedTarget);

    const std::chrono::milliseconds delay = actionDelay(
        sources_.shown.delay(),
        sources_.settings.read(settings::keys::kSettingsSection, settings::keys::kActionDelay, kDefaultActionDelay));
    if (ports_.waiter.waitWithMessages(delay) == WaitResult::Quit) return ActionOutcome::ProgramEnds;

    // The tracking tick may have moved on during the wait: the action serves the target of now.
    const platform::WindowId target = sources_.tracking.targetWindow;
    const PlannedAction action = planAction(text);
    switch (action.kind) {
        case ActionKind::Nothing:
            break;
        case ActionKind::ExitProgram:
            ports_.host.exitProgram();
            return ActionOutcome::ProgramEnds;
        case ActionKind::ToggleMiniMode:
            ports_.host.toggleMiniMode();
            break;
        case ActionKind::SendKeys:
            sendKeys(action.argument, target);
            break;
        case ActionKind::RunProgram:
            runProgram(action.argument, target);
            break;
        case ActionKind::OpenWithShell:
            if (!ports_.launcher.openWithShell(action.argument))
                ports_.host.showNotice(std::u16string(kOpenFailedNotice) + action.argument);
            break;
        case ActionKind::ToggleTopmost:
            if (target != platform::WindowId::None) toggleTopmost(target);
            break;
        case ActionKind::StepOpacity:
            if (target != platform::WindowId::None) {
                const std::u16string application =
                    ports_.processes.processNameById(ports_.desktop.windowProcessId(target));
                (void)ports_.windows.setOpacity(target, opacity_.next(application));
            }
            break;
    }
    return ActionOutcome::Finished;
}

void ActionRunner::toggleTopmost(platform::WindowId window) {
    if (ports_.windows.isTopmost(window)) {
        (void)ports_.windows.setTopmost(window, false);
        return;
    }
    (void)ports_.desktop.setForegroundWindow(window);
    (void)ports_.windows.setTopmost(window, true);
}

void ActionRunner::sendKeys(std::u16string_view notation, platform::WindowId target) {
    const KeySequence keys = parseKeyNotation(notation);
    if (keys.error) {
        ports_.host.log(u"key action not sent: " + ascii(describeKeyNotationError(keys.error->code)) +
                        u" at position " + decimal(keys.error->position) + u" of " + std::u16string(notation));
        return;
    }
    if (ports_.inputPermission.runsElevatedAboveUs(ports_.desktop.windowProcessId(target))) {
        ports_.host.showNotice(kElevatedTargetNotice);
        return;
    }
    if (!ports_.keys.send(keys.events))
        ports_.host.showNotice(std::u16string(kKeysCutShortNotice) + std::u16string(notation));
}

void ActionRunner::runProgram(std::u16string_view command, platform::WindowId target) {
    const std::u16string commandLine = expandRunCommand(
        command, platform::toInteger(ports_.desktop.windowProcessId(target)), sources_.settings.programDirectory());
    if (!ports_.launcher.startProcess(commandLine, {}))
        ports_.host.showNotice(std::u16string(kStartFailedNotice) + commandLine);
}

}  // namespace tolvane::actions
