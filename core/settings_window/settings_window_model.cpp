#include "core/settings_window/settings_window_model.hpp"

#include <algorithm>
#include <utility>

#include "core/presets/keys/bar_keys.hpp"

namespace tolvane::settings_window {
namespace {

// The number the text starts with after blanks, with its sign; nothing when it starts with
// none. Saturates far beyond the opacity's range, so a long run of digits is simply large.
std::optional<long long> leadingNumber(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    if (at >= text.size() || text[at] < u'0' || text[at] > u'9') return std::nullopt;
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(value * 10 + (text[at] - u'0'), 1'000'000'000LL);
    return negative ? -value : value;
}

std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

int clampOpacity(long long value) { return static_cast<int>(std::clamp<long long>(value, kMinOpacity, kMaxOpacity)); }

}  // namespace

SettingsWindowModel::SettingsWindowModel(SettingsPorts ports, AutostartIdentity identity)
    : ports_(ports), autostart_(ports.shell, ports.files, std::move(identity)) {}

void SettingsWindowModel::open() {
    if (open_) {
        ports_.view.bringToFront();
        return;
    }
    open_ = true;
    wheelRest_ = 0;
    typed_.reset();
    document_ = ports_.host.shownOpacity();
    alpha_ = clampOpacity(document_ ? document_->alpha : kMaxOpacity);
    // A bar below the floor shows the value the window offers.
    if (document_ && alpha_ != document_->alpha) ports_.host.previewOpacity(alpha_);
    SettingsStart start;
    if (document_) start.opacity = alpha_;
    start.autostartChecked = autostart_.enabled();
    writing_ = true;
    ports_.view.show(start);
    writing_ = false;
}

void SettingsWindowModel::opacityTextChanged(std::u16string_view text) {
    if (!open_ || writing_ || !document_) return;
    // Rewritten here, an emptied box would read "30" and the "200" typed next "30200".
    typed_ = std::u16string(text);
    const std::optional<long long> value = leadingNumber(text);
    if (!value || *value < kMinOpacity || *value > kMaxOpacity) return;
    if (*value == alpha_) return;
    alpha_ = static_cast<int>(*value);
    ports_.host.previewOpacity(alpha_);
}

void SettingsWindowModel::opacityBoxLeft() {
    if (open_ && document_) settleTyped();
}

void SettingsWindowModel::settleTyped() {
    if (!typed_) return;
    const std::optional<long long> value = leadingNumber(*typed_);
    const std::u16string typed = *std::exchange(typed_, std::nullopt);
    const int settled = value ? clampOpacity(*value) : alpha_;
    if (typed != decimal(settled)) setText(decimal(settled));
    if (settled == alpha_) return;
    alpha_ = settled;
    ports_.host.previewOpacity(alpha_);
}

void SettingsWindowModel::opacityWheel(int delta) {
    if (!open_ || !document_) return;
    wheelRest_ += delta;
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ %= kWheelNotch;
    if (notches == 0) return;
    settleTyped();  // the steps go from what was typed
    take(static_cast<long long>(alpha_) + static_cast<long long>(notches) * kOpacityPerNotch);
}

void SettingsWindowModel::take(long long value) {
    alpha_ = clampOpacity(value);
    setText(decimal(alpha_));
    ports_.host.previewOpacity(alpha_);
}

void SettingsWindowModel::setText(std::u16string_view text) {
    writing_ = true;
    ports_.view.setOpacityText(text);
    writing_ = false;
}

void SettingsWindowModel::autostartClicked() {
    if (!open_) return;
    const AutostartChange change = autostart_.toggle();
    // The box shows what is on disk, whatever the shell answered.
    const bool enabled = autostart_.enabled();
    ports_.view.setAutostartChecked(enabled);
    std::u16string_view problem;
    switch (change) {
        case AutostartChange::NoStartupFolder:
            problem = kNoStartupFolder;
            break;
        case AutostartChange::Created:
        case AutostartChange::CreateFailed:
            if (!enabled) problem = kAutostartCreateFailed;
            break;
        case AutostartChange::Removed:
        case AutostartChange::RemoveFailed:
            if (enabled) problem = kAutostartRemoveFailed;
            break;
    }
    ports_.view.showProblem(problem);
}

void SettingsWindowModel::saveClicked() {
    if (!open_) return;
    if (!document_) {
        ports_.view.showProblem(kNoPresetShown);
        return;
    }
    settleTyped();
    // Only this member of that one file: whatever else changed in it meanwhile (the bar's
    // size) stays, and a document shown since is not touched.
    if (!ports_.store.storeInt(document_->documentPath, presets::keys::kOpacity, alpha_)) {
        ports_.view.showProblem(kSaveFailed);
        return;
    }
    finish();
    ports_.view.close();
}

void SettingsWindowModel::closing() {
    if (open_) finish();
}

void SettingsWindowModel::finish() {
    open_ = false;
    document_.reset();
    // Also after a save: the bar may show another document by now, whose opacity it must
    // show again rather than the preview; the saved document already holds the new value.
    ports_.host.restoreOpacity();
    ports_.host.settingsClosed();
}

}  // namespace tolvane::settings_window
