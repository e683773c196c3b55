#include "core/follow/tracking/foreground_tracker.hpp"

#include <utility>

#include "core/follow/tracking/app_names.hpp"
#include "core/presets/preset_names.hpp"

namespace tolvane::follow {
namespace {

using platform::WindowId;

}  // namespace

ForegroundTracker::ForegroundTracker(TrackerPorts ports, const presets::ShownPreset& shown,
                                     const settings::GlobalLists& lists, TrackingState& tracking,
                                     BarPlacement& placement, BarDrag& drag, std::u16string programDirectory)
    : desktop_(ports.desktop),
      processes_(ports.processes),
      files_(ports.files),
      bar_(ports.bar),
      presets_(ports.presets),
      shown_(shown),
      lists_(lists),
      tracking_(tracking),
      placement_(placement),
      drag_(drag),
      programDirectory_(std::move(programDirectory)),
      self_(ports.processes.currentProcessId()),
      names_(ports.processes),
      appPresets_(ports.files, programDirectory_ + u"\\config.ini") {}

void ForegroundTracker::trackForeground() {
    // A load's message box runs a loop of its own that may dispatch this timer again.
    if (ticking_) return;
    ticking_ = true;
    tick();
    ticking_ = false;
}

void ForegroundTracker::tick() {
    if (drag_.dragging()) {
        drag_.followPointer();
        return;
    }

    const WindowId target = tracking_.targetWindow;
    const bool targetGone = target == WindowId::None || !desktop_.windowRect(target).has_value();
    if (target != WindowId::None && targetGone) {
        // The preset stays its application's: the next window in front is matched against
        // that application, so another program gets its own preset or default instead of
        // inheriting this one. A choice made by hand for the window ends with it.
        chosenFor_.reset();
        hideBar();
    }

    // During Alt+Tab there is no foreground window, or one that cannot be named: wait.
    const WindowId front = desktop_.foregroundWindow();
    if (front == WindowId::None) return;
    const platform::ProcessId pid = desktop_.windowProcessId(front);
    if (pid == platform::ProcessId::None || pid == self_) return;  // the bar and all our windows
    const std::u16string& app = names_.name(pid);
    if (app.empty()) return;
    if (!sameAppName(app, frontApp_)) {
        frontApp_ = app;
        failedLoad_.reset();
    }

    if ((lists_.whitelistMode && !listHoldsApp(lists_.whitelist, app)) || listHoldsApp(lists_.blacklist, app)) {
        hideBar();
        return;
    }
    tracking_.targetWindow = front;

    if (chosenFor_) {
        if (*chosenFor_ == identityOf(front)) {
            placement_.placeBar(front);
            return;
        }
        chosenFor_.reset();
    }

    bool mapped = false;  // the application in front has a preset of its own
    if (listHoldsApp(lists_.appPresetKeys, app)) {
        const std::u16string& preset = appPresets_.presetFor(app);
        // A key without a value (or one removed since the lists were read) maps nothing.
        mapped = !preset.empty();
        if (mapped && preset != shown_.activePreset) {
            load(preset, app, {});
        } else if (mapped && !sameAppName(tracking_.presetApp, app)) {
            // Another application of the same preset: the preset stays and is now this one's.
            tracking_.presetApp = app;
        }
    }

    if (tracking_.presetApp.empty()) {
        placement_.placeBar(front);
        return;
    }
    if (!mapped || !sameAppName(app, tracking_.presetApp)) {
        // An application's preset is shown and the one in front has none of its own (another
        // program, or the map no longer names a preset for this one): it gets default.
        load(presets::kDefaultPreset, {}, {});
    } else if (!targetGone && desktop_.rootOwner(front) != front) {
        // A dialog or tool window of the application: its title may choose a document.
        if (front == tracking_.lastTitleWindow && titleRulesRan_) {
            placement_.placeBar(front);
            return;
        }
        tracking_.lastTitleWindow = front;
        if (!rules_.empty()) {
            if (std::optional<std::u16string> config = rules_.documentFor(desktop_.windowTitle(front))) {
                const std::u16string preset = shown_.activePreset;
                if (config->empty() || *config == presets::kMainDocument) {
                    if (!shown_.mainDocument()) load(preset, app, {});
                } else if (*config != shown_.activeConfigName) {
                    load(preset, app, *config);
                }
            }
        }
        titleRulesRan_ = true;
        placement_.placeBar(front);
        return;
    }

    if (!shown_.mainDocument()) load(std::u16string(shown_.activePreset), app, {});
    placement_.placeBar(front);
}

bool ForegroundTracker::load(std::u16string_view preset, std::u16string_view app, std::u16string_view config) {
    // Copies first: the loader changes the names the views may point into.
    LoadRequest request{std::u16string(preset), std::u16string(app), std::u16string(config), std::nullopt};
    request.stamp = files_.fileStamp(documentPath(request.preset, request.config));
    if (failedLoad_ == request) return false;
    if (!presets_.loadPreset(request.preset, request.app, request.config)) {
        failedLoad_ = std::move(request);
        return false;
    }
    failedLoad_.reset();
    tracking_.presetApp = std::move(request.app);
    return true;
}

void ForegroundTracker::hideBar() {
    if (bar_.visible()) bar_.setVisible(false);
}

void ForegroundTracker::presetShown() {
    tracking_.presetApp = shown_.ownerApp;
    titleRulesRan_ = false;
    // The rules belong to the preset's main document; its other documents keep them.
    if (shown_.mainDocument()) {
        rules_.read(shown_.subMenu);
        rulesPreset_ = shown_.activePreset;
    } else if (rulesPreset_ != shown_.activePreset) {
        rules_ = SubMenuRules{};
        rulesPreset_ = shown_.activePreset;
    }
}

void ForegroundTracker::presetChosenByHand() {
    if (tracking_.targetWindow == WindowId::None) return;
    chosenFor_ = identityOf(tracking_.targetWindow);
}

ForegroundTracker::WindowIdentity ForegroundTracker::identityOf(WindowId window) const {
    const platform::ProcessId pid = desktop_.windowProcessId(window);
    return {window, pid, pid == platform::ProcessId::None ? 0 : processes_.processCreationTime(pid)};
}

std::u16string ForegroundTracker::documentPath(std::u16string_view preset, std::u16string_view config) const {
    std::u16string path = programDirectory_;
    path.append(u"\\preset\\").append(preset).append(u"\\");
    path.append(config.empty() ? presets::kMainDocument : config).append(u".json");
    return path;
}

}  // namespace tolvane::follow
