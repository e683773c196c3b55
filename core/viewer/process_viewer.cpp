#include "core/viewer/process_viewer.hpp"

#include "core/viewer/viewed_pid.hpp"

namespace tolvane::viewer {

std::u16string windowText(platform::WindowId window) {
    return decimalText(static_cast<long long>(platform::toInteger(window) & 0xFFFFFFFFu));
}

void ProcessViewer::start(const std::vector<std::u16string>& arguments) {
    if (arguments.empty()) return;
    viewedPid_ = viewedPidFromArguments(arguments);
    if (viewedPid_ == platform::ProcessId::None || !ports_.inspector.pidExists(viewedPid_)) return;

    ViewerView& view = ports_.view;
    std::u16string name = ports_.processes.processNameById(viewedPid_);
    view.setFieldText(ViewerField::Name, name);
    view.setCaption(kCaptionPrefix + name);
    path_ = ports_.processes.processImagePath(viewedPid_);
    view.setFieldText(ViewerField::Path, path_);
    view.setFieldText(ViewerField::ProcessId, decimalText(platform::toInteger(viewedPid_)));

    // One pass now; a process without a visible window is looked at again on a timer,
    // so the remaining values appear at once and the window stays responsive.
    viewedWindow_ = ports_.desktop.findMainWindow(viewedPid_);
    showWindow();
    if (viewedWindow_ == platform::WindowId::None) {
        searching_ = true;
        view.startWindowSearch(kWindowSearchPeriodMs);
    }

    view.setFieldText(ViewerField::CommandLine, ports_.inspector.processCommandLine(viewedPid_));
    view.setFieldText(ViewerField::HandleCount, decimalText(ports_.inspector.processHandleCount(viewedPid_)));
}

void ProcessViewer::onWindowSearchTick() {
    if (!searching_) return;
    // Once the process is gone no window of it can appear, and its id may be reused.
    if (!ports_.inspector.pidExists(viewedPid_)) return stopSearch();
    platform::WindowId found = ports_.desktop.findMainWindow(viewedPid_);
    if (found == platform::WindowId::None) return;
    viewedWindow_ = found;
    showWindow();
    stopSearch();
}

void ProcessViewer::browse() { (void)ports_.shell.showInFolder(path_); }

void ProcessViewer::activate() {
    if (viewedWindow_ == platform::WindowId::None) return;
    ports_.desktop.activateWindow(viewedWindow_);
    (void)ports_.desktop.setForegroundWindow(viewedWindow_);
}

void ProcessViewer::terminate() { (void)ports_.processes.terminateProcess(viewedPid_); }

void ProcessViewer::showWindow() { ports_.view.setFieldText(ViewerField::Window, windowText(viewedWindow_)); }

void ProcessViewer::stopSearch() {
    searching_ = false;
    ports_.view.stopWindowSearch();
}

}  // namespace tolvane::viewer
