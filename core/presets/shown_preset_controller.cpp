#include "core/presets/shown_preset_controller.hpp"

#include <utility>

#include "core/presets/bar_settings.hpp"
#include "core/presets/keys/bar_keys.hpp"
#include "core/presets/menu_building.hpp"
#include "core/presets/preset_encoding.hpp"
#include "core/presets/preset_fonts.hpp"
#include "core/presets/preset_names.hpp"
#include "core/presets/preset_text.hpp"

namespace tolvane::presets {

using platform::TimerMode;

namespace {

// Failed requests remembered at most; past it all are forgotten and asked for afresh.
constexpr std::size_t kMaxRememberedFailures = 64;

std::u16string configNameOf(std::u16string_view configName) {
    return std::u16string(configName.empty() ? kMainDocument : configName);
}

// True when the bytes read back as the document: a save never writes a file that would
// load as something else (half a surrogate pair, which UTF-8 cannot carry, for one).
bool readsBackAs(const std::string& bytes, const json::JsonDocument& document) {
    json::JsonDocument readBack;
    return parsePresetText(readBack, presetTextOf(bytes)).code == json::JsonParseError::success &&
           json::sameContent(readBack, document);
}

}  // namespace

struct ShownPresetController::ReadDocument {
    std::optional<LoadFailure> failure;
    json::ParseOutcome outcome;
    json::JsonDocument document;
    std::string bytes;
    std::optional<platform::FileStamp> stamp;  // taken before the read, so a later edit is still seen
};

ShownPresetController::ShownPresetController(PresetPorts ports, ShownPreset& shown, std::u16string programDirectory,
                                             ShownPresetListener& listener)
    : ports_(ports),
      shown_(shown),
      programDirectory_(std::move(programDirectory)),
      listener_(listener),
      menus_({ports.menu, ports.images, ports.files}) {}

ShownPresetController::~ShownPresetController() { ports_.timers.stop(kDeferredSaveTimer); }

bool ShownPresetController::loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                                       std::u16string_view configName) {
    return load(Request{std::u16string(presetName), std::u16string(ownerApp), configNameOf(configName)},
                Commit::Rebuild);
}

bool ShownPresetController::readPresetConfig(std::u16string_view presetName, std::u16string_view configName) {
    return load(Request{std::u16string(presetName), shown_.ownerApp, configNameOf(configName)}, Commit::DocumentOnly);
}

bool ShownPresetController::load(Request request, Commit commit) {
    if (!isPlainName(request.preset) || !isPlainName(request.config)) return false;
    std::u16string path = documentPath(programDirectory_, request.preset, request.config);
    if (commit == Commit::Rebuild) wanted_ = request;
    if (failedBefore(request, path)) return false;

    flushPendingSave();
    ReadDocument read = readDocument(path, commit == Commit::Rebuild);
    if (read.failure) {
        recordFailure(request, read);
        reportFailure(request);
        return false;
    }
    failures_.erase(request);
    commitDocument(std::move(request), std::move(path), std::move(read));
    if (commit == Commit::Rebuild) {
        rebuildMenu();
        applyOpacity();
    }
    listener_.shownPresetChanged(shown_);
    return true;
}

bool ShownPresetController::reloadShown() {
    std::optional<Request> request = wanted_;
    if (!shownPath_.empty()) request = Request{shown_.activePreset, shown_.ownerApp, shown_.activeConfigName};
    if (!request) return false;
    failures_.erase(*request);  // asked for by the user: a failure is said again
    return load(std::move(*request), Commit::Rebuild);
}

const std::u16string& ShownPresetController::wantedPreset() const {
    if (shownPath_.empty() && wanted_) return wanted_->preset;
    return shown_.activePreset;
}

bool ShownPresetController::failedBefore(const Request& request, const std::u16string& path) {
    auto found = failures_.find(request);
    if (found == failures_.end()) return false;
    if (ports_.files.fileStamp(path) != found->second.stamp) {
        failures_.erase(found);
        return false;
    }
    reportFailure(request);  // a report that waited for another dialog to close
    return true;
}

ShownPresetController::ReadDocument ShownPresetController::readDocument(const std::u16string& path,
                                                                        bool enabledOnly) const {
    ReadDocument read;
    read.stamp = ports_.files.fileStamp(path);
    if (!read.stamp) {
        read.failure = LoadFailure::Missing;
        return read;
    }
    std::optional<std::string> bytes = ports_.files.readBytes(path);
    if (!bytes) {
        read.failure = LoadFailure::Unreadable;
        return read;
    }
    switch (presetFileEncodingOf(*bytes)) {
        case PresetFileEncoding::Utf16:
            read.failure = LoadFailure::Utf16;
            return read;
        case PresetFileEncoding::Gbk:
            read.failure = LoadFailure::Gbk;
            return read;
        case PresetFileEncoding::Utf8:
            break;
    }
    const std::u16string text = presetTextOf(*bytes);
    if (text.find_first_not_of(u" \t\r\n") == std::u16string::npos) {  // the parser would take it for {}
        read.failure = LoadFailure::Empty;
        return read;
    }
    read.outcome = parsePresetText(read.document, text);
    if (read.outcome.code != json::JsonParseError::success) {
        read.failure = LoadFailure::Unparsable;
        return read;
    }
    if (enabledOnly && read.document.hasKeyW(keys::kEnable) && !read.document.getBoolW(keys::kEnable)) {
        read.failure = LoadFailure::Disabled;
        return read;
    }
    read.bytes = std::move(*bytes);
    return read;
}

void ShownPresetController::recordFailure(const Request& request, const ReadDocument& read) {
    if (failures_.size() >= kMaxRememberedFailures) failures_.clear();
    failures_[request] = FailedLoad{
        read.stamp,
        loadFailureMessage(*read.failure, documentRelativePath(request.preset, request.config), read.outcome), false};
}

void ShownPresetController::reportFailure(const Request& request) {
    auto found = failures_.find(request);
    if (found == failures_.end() || found->second.reported || found->second.message.empty()) return;
    if (ports_.dialogs.modalOpen()) return;  // never a message over another dialog: it waits
    found->second.reported = true;
    const std::u16string message = found->second.message;
    // The message box runs its own message loop, and ticks may load presets while it
    // shows: nothing here may be touched after it returns.
    ports_.dialogs.showMessage(message, kMessageCaption, platform::MessageKind::Warning);
}

void ShownPresetController::commitDocument(Request request, std::u16string path, ReadDocument&& read) {
    active_ = std::move(read.document);
    shown_.activePreset = std::move(request.preset);
    shown_.activeConfigName = std::move(request.config);
    shown_.ownerApp = std::move(request.ownerApp);
    readBarSettings(active_, shown_);
    shownPath_ = std::move(path);
    shownStamp_ = read.stamp;
    knownBytes_ = std::move(read.bytes);
    savedForm_.reset();
    seenEdit_.reset();
    ++loads_;
}

void ShownPresetController::rebuildMenu() {
    if (active_.isEmpty()) return;
    menus_.build(active_, shownPath_, presetFolderPath(programDirectory_, shown_.activePreset), ports_.bar.dpi());
}

void ShownPresetController::reloadIfEdited() {
    if (shownPath_.empty() || ports_.dialogs.modalOpen()) return;
    const std::optional<platform::FileStamp> stamp = ports_.files.fileStamp(shownPath_);
    // A missing file is an editor between deleting and renaming, or a preset removed: wait.
    if (!stamp || stamp == shownStamp_) {
        seenEdit_.reset();
        return;
    }
    // An editor may still be writing: take the file once it stayed the same for one call.
    if (seenEdit_ != stamp) {
        seenEdit_ = stamp;
        return;
    }
    seenEdit_.reset();
    std::optional<std::string> bytes = ports_.files.readBytes(shownPath_);
    if (bytes && *bytes == knownBytes_) {
        shownStamp_ = stamp;  // touched, not changed
        return;
    }
    // The same load as any other: the menu, and the bar's limits, size and position.
    (void)load(Request{shown_.activePreset, shown_.ownerApp, shown_.activeConfigName}, Commit::Rebuild);
}

void ShownPresetController::applyOpacity() { ports_.bar.setOpacity(shown_.opacity); }

void ShownPresetController::applyFont(std::u16string_view key) {
    applyFontChoice(ports_.menu, key, fontChoiceOf(active_, key));
}

void ShownPresetController::changeFont(std::u16string_view key) {
    if (active_.isEmpty()) return;
    const unsigned shownBefore = loads_;
    const std::optional<platform::FontChoice> choice = ports_.dialogs.chooseFont(fontChoiceOf(active_, key));
    // A document loaded while the dialog was open is not the one the choice was made for.
    if (!choice || loads_ != shownBefore) return;
    storeFontChoice(active_, key, *choice);
    applyFont(key);
    (void)saveActiveConfig();
}

bool ShownPresetController::saveActiveConfig() {
    if (active_.isEmpty() || shownPath_.empty()) return false;
    ports_.timers.stop(kDeferredSaveTimer);
    if (!fileStillAsKnown()) return false;
    std::string bytes = presetFileBytes(active_);
    if (bytes == savedForm()) return true;
    if (!readsBackAs(bytes, active_)) return false;
    if (!ports_.files.writeBytes(shownPath_, bytes)) return false;
    shownStamp_ = ports_.files.fileStamp(shownPath_);
    knownBytes_ = bytes;
    savedForm_ = std::move(bytes);
    seenEdit_.reset();
    return true;
}

bool ShownPresetController::shownFileUnchanged() { return !shownPath_.empty() && fileStillAsKnown(); }

bool ShownPresetController::restoreShownFile(const std::string& bytes) {
    if (!shownFileUnchanged()) return false;
    ports_.timers.stop(kDeferredSaveTimer);  // the bytes hold the size they were saved with
    if (!ports_.files.writeBytes(shownPath_, bytes)) return false;
    return reloadShown();
}

bool ShownPresetController::fileStillAsKnown() {
    const std::optional<platform::FileStamp> stamp = ports_.files.fileStamp(shownPath_);
    if (!stamp) return false;  // removed: a save does not bring it back
    if (stamp == shownStamp_) return true;
    std::optional<std::string> bytes = ports_.files.readBytes(shownPath_);
    if (!bytes || *bytes != knownBytes_) return false;
    shownStamp_ = stamp;
    return true;
}

const std::string& ShownPresetController::savedForm() {
    if (!savedForm_) {
        json::JsonDocument asRead;
        (void)parsePresetText(asRead, presetTextOf(knownBytes_));
        savedForm_ = presetFileBytes(asRead);
    }
    return *savedForm_;
}

template <typename SetMember>
bool ShownPresetController::storeMember(std::u16string_view path, std::u16string_view key, SetMember setMember) {
    if (!active_.isEmpty() && samePath(path, shownPath_)) {
        if (!fileStillAsKnown()) return false;  // another program's edit waits to be taken up
        setMember(active_);
        readBarSettings(active_, shown_);
        if (key == keys::kOpacity) applyOpacity();
        return saveActiveConfig();
    }
    const std::optional<std::string> bytes = ports_.files.readBytes(path);
    if (!bytes) return false;
    json::JsonDocument document;
    if (parsePresetText(document, presetTextOf(*bytes)).code != json::JsonParseError::success) return false;
    setMember(document);
    const std::string changed = presetFileBytes(document);
    if (changed == *bytes) return true;
    return readsBackAs(changed, document) && ports_.files.writeBytes(path, changed);
}

bool ShownPresetController::storeInt(std::u16string_view path, std::u16string_view key, int value) {
    return storeMember(path, key, [&](json::JsonDocument& document) { (void)document.setIntW(key, value); });
}

bool ShownPresetController::storeBool(std::u16string_view path, std::u16string_view key, bool value) {
    return storeMember(path, key, [&](json::JsonDocument& document) { (void)document.setBoolW(key, value); });
}

void ShownPresetController::storeBarGeometry(StoredSize size, std::optional<platform::Point> position) {
    if (active_.isEmpty() || size.width <= 0 || size.height <= 0) return;
    const bool changed = presets::storeBarGeometry(active_, size, position);
    shown_.storedSize = size;
    if (position) shown_.storedPosition = position;
    if (changed)
        ports_.timers.start(kDeferredSaveTimer, kSaveDelay, TimerMode::OneShot, [this] { (void)saveActiveConfig(); });
}

bool ShownPresetController::savePending() const { return ports_.timers.running(kDeferredSaveTimer); }

void ShownPresetController::flushPendingSave() {
    if (!savePending()) return;
    ports_.timers.stop(kDeferredSaveTimer);
    (void)saveActiveConfig();
}

}  // namespace tolvane::presets
