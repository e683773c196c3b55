#include "core/viewer/process_viewer.hpp"

#include <chrono>

#include "core/viewer/viewed_pid.hpp"

namespace tolvane::viewer {
namespace {

// The longest argument the status line repeats; a longer one is cut with an ellipsis.
constexpr std::size_t kLongestArgumentShown = 24;

bool isBlank(std::u16string_view text) { return text.find_first_not_of(u" \t\r\n\v\f") == std::u16string_view::npos; }

std::u16string hexText(std::uint32_t value) {
    std::u16string digits;
    for (int shift = 28; shift >= 0; shift -= 4) digits += u"0123456789ABCDEF"[(value >> shift) & 0xF];
    return u"0x" + digits;
}

}  // namespace

std::u16string windowText(platform::WindowId window) {
    return decimalText(static_cast<long long>(platform::toInteger(window) & 0xFFFFFFFFu));
}

std::u16string handleCountText(std::int64_t count) { return count < 0 ? kUnknownNumber : decimalText(count); }

std::u16string endedText(std::optional<std::uint32_t> exitCode) {
    std::u16string text = kProcessEnded;
    if (!exitCode) return text;
    text += kExitCodeSeparator + decimalText(*exitCode);
    if (*exitCode >= 0x80000000u) text += u" (" + hexText(*exitCode) + u")";
    return text;
}

std::u16string endQuestion(std::u16string_view name, platform::ProcessId pid) {
    std::u16string question = u"要终止进程";
    if (!name.empty()) question += u"“" + std::u16string(name) + u"”";
    question += u"（PID " + decimalText(platform::toInteger(pid)) + u"）吗？\n\n";
    question += u"它未保存的数据将会丢失。";
    return question;
}

std::u16string notFoundText(std::u16string_view argument) {
    std::u16string shown(argument.substr(0, kLongestArgumentShown));
    if (argument.size() > kLongestArgumentShown) shown += u"…";
    return kProcessNotFound + shown;
}

ProcessViewer::~ProcessViewer() {
    ports_.timers.stop(kWindowSearchTimer);
    ports_.timers.stop(kProcessEndTimer);
    ports_.endWatch.stop();
}

void ProcessViewer::start(const std::vector<std::u16string>& arguments) {
    if (arguments.empty() || isBlank(arguments.front())) return showNothing(kNoProcessGiven);
    viewedPid_ = viewedPidFromArguments(arguments);
    // No button acts on an id that names no process: a process started later may get it.
    if (viewedPid_ == platform::ProcessId::None || !ports_.inspector.pidExists(viewedPid_))
        return showNothing(notFoundText(arguments.front()));
    state_ = State::Running;
    creationTime_ = ports_.processes.processCreationTime(viewedPid_);

    ViewerView& view = ports_.view;
    name_ = ports_.processes.processNameById(viewedPid_);
    view.setFieldText(ViewerField::Name, name_);
    view.setCaption(kCaptionPrefix + name_);
    path_ = ports_.processes.processImagePath(viewedPid_);
    view.setFieldText(ViewerField::Path, path_);
    view.setFieldText(ViewerField::ProcessId, decimalText(platform::toInteger(viewedPid_)));

    // One pass now; a process without a visible window is looked at again on a timer,
    // so the remaining values appear at once and the window stays responsive.
    viewedWindow_ = ports_.desktop.findMainWindow(viewedPid_);
    showWindow();
    if (viewedWindow_ == platform::WindowId::None)
        ports_.timers.start(kWindowSearchTimer, std::chrono::milliseconds(kWindowSearchPeriodMs),
                            platform::TimerMode::Periodic, [this] { onWindowSearchTick(); });

    view.setFieldText(ViewerField::CommandLine, ports_.inspector.processCommandLine(viewedPid_));
    view.setFieldText(ViewerField::HandleCount, handleCountText(ports_.inspector.processHandleCount(viewedPid_)));

    enable(ViewerAction::Browse, !path_.empty());
    enable(ViewerAction::Activate, viewedWindow_ != platform::WindowId::None);
    enable(ViewerAction::Terminate, true);
    view.place(viewedWindow_);

    if (!ports_.endWatch.watch(viewedPid_, [this](std::optional<std::uint32_t> code) { onProcessEnded(code); }))
        ports_.timers.start(kProcessEndTimer, std::chrono::milliseconds(kEndCheckPeriodMs),
                            platform::TimerMode::Periodic, [this] { onEndCheckTick(); });
}

void ProcessViewer::showNothing(std::u16string note) {
    for (ViewerAction action : {ViewerAction::Browse, ViewerAction::Activate, ViewerAction::Terminate})
        enable(action, false);
    processNote_ = std::move(note);
    updateStatus();
    ports_.view.place(platform::WindowId::None);
}

void ProcessViewer::onWindowSearchTick() {
    if (state_ != State::Running) return stopSearch();
    // Once the process is gone no window of it can appear, and its id may be reused.
    if (!ports_.inspector.pidExists(viewedPid_)) return stopSearch();
    platform::WindowId found = ports_.desktop.findMainWindow(viewedPid_);
    if (found == platform::WindowId::None) return;
    viewedWindow_ = found;
    showWindow();
    enable(ViewerAction::Activate, true);
    stopSearch();
}

bool ProcessViewer::sameProcessRuns() const {
    if (!ports_.inspector.pidExists(viewedPid_)) return false;
    // A time that cannot be read now tells nothing either way.
    const std::uint64_t now = ports_.processes.processCreationTime(viewedPid_);
    return creationTime_ == 0 || now == 0 || now == creationTime_;
}

void ProcessViewer::onEndCheckTick() {
    if (state_ != State::Running || !sameProcessRuns()) onProcessEnded(std::nullopt);
}

void ProcessViewer::onProcessEnded(std::optional<std::uint32_t> exitCode) {
    ports_.timers.stop(kProcessEndTimer);
    if (state_ != State::Running) return;
    state_ = State::Ended;
    stopSearch();
    enable(ViewerAction::Activate, false);
    enable(ViewerAction::Terminate, false);
    // Ended from here but seen gone by looking: the code it was ended with.
    if (!exitCode && ending_) exitCode = kEndedExitCode;
    processNote_ = endedText(exitCode);
    if (actionNote_ == kTerminateFailed) actionNote_.clear();
    updateStatus();
}

void ProcessViewer::browse() {
    if (browsing_ || path_.empty()) return;
    browsing_ = true;
    enable(ViewerAction::Browse, false);
    actionNote_ = kOpeningFolder;
    updateStatus();
    ports_.folders.showInFolder(path_, FolderMethod::Shell,
                                [this](bool shown) { onFolderShown(FolderMethod::Shell, shown); });
}

void ProcessViewer::onFolderShown(FolderMethod method, bool shown) {
    if (!browsing_) return;
    if (!shown && method == FolderMethod::Shell) {
        ports_.folders.showInFolder(path_, FolderMethod::Explorer,
                                    [this](bool done) { onFolderShown(FolderMethod::Explorer, done); });
        return;
    }
    browsing_ = false;
    enable(ViewerAction::Browse, true);
    actionNote_ = shown ? u"" : kFolderFailed;
    updateStatus();
}

void ProcessViewer::activate() {
    if (state_ != State::Running || viewedWindow_ == platform::WindowId::None) return;
    ports_.desktop.activateWindow(viewedWindow_);
    (void)ports_.desktop.setForegroundWindow(viewedWindow_);
}

void ProcessViewer::terminate() {
    if (state_ != State::Running || asking_) return;
    // The id may name another process by now; that one is never ended in its place.
    if (!sameProcessRuns()) return onProcessEnded(std::nullopt);
    asking_ = true;
    const bool yes = ports_.view.confirm(endQuestion(name_, viewedPid_), kEndCaption);
    asking_ = false;
    // The process may have ended, and its id gone to another, while the question was open.
    if (!yes || state_ != State::Running) return;
    if (!sameProcessRuns()) return onProcessEnded(std::nullopt);
    if (ports_.inspector.endProcess(viewedPid_, kEndedExitCode)) {
        ending_ = true;
        // The watch reports the end with its exit code; until then nothing more can be done.
        enable(ViewerAction::Terminate, false);
        enable(ViewerAction::Activate, false);
        if (actionNote_ == kTerminateFailed) actionNote_.clear();
    } else if (!ports_.inspector.pidExists(viewedPid_)) {
        return onProcessEnded(std::nullopt);
    } else {
        actionNote_ = kTerminateFailed;
    }
    updateStatus();
}

void ProcessViewer::showWindow() { ports_.view.setFieldText(ViewerField::Window, windowText(viewedWindow_)); }

void ProcessViewer::stopSearch() { ports_.timers.stop(kWindowSearchTimer); }

void ProcessViewer::enable(ViewerAction action, bool enabled) { ports_.view.setActionEnabled(action, enabled); }

void ProcessViewer::updateStatus() {
    std::u16string status = processNote_;
    if (!status.empty() && !actionNote_.empty()) status += u"；";
    status += actionNote_;
    if (status == shownStatus_) return;
    shownStatus_ = status;
    ports_.view.setStatus(status);
}

}  // namespace tolvane::viewer
