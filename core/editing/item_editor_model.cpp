#include "core/editing/item_editor_model.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/actions/key_notation.hpp"
#include "core/editing/chosen_files.hpp"
#include "core/editing/item_editor_messages.hpp"
#include "core/presets/preset_names.hpp"

namespace tolvane::editing {
namespace {

// Recorded key messages kept per slot: enough for a sequence, not for a flood.
constexpr std::size_t kMaxRecordedEvents = 64;

std::size_t indexOf(ActionSlot slot) { return slot == ActionSlot::Click ? 0 : 1; }

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000'; }

std::u16string trimmed(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::u16string(text);
}

// Whether the key is down at the end of the events.
bool isHeld(const std::vector<RecordedKeyEvent>& events, std::uint16_t key) {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->key == key) return it->down;
    return false;
}

// Drops the oldest stroke so that every kept stroke keeps its modifiers: everything up to
// the first moment no key was held, or else the oldest key pressed and let go with no other
// key pressed meanwhile (a key under a modifier that is still held).
void dropOldest(std::vector<RecordedKeyEvent>& events) {
    std::vector<std::uint16_t> held;
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        const auto found = std::find(held.begin(), held.end(), events[i].key);
        if (events[i].down && found == held.end()) held.push_back(events[i].key);
        if (!events[i].down && found != held.end()) held.erase(found);
        if (held.empty()) {
            events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(i + 1));
            return;
        }
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].down) continue;
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].key == events[i].key && !events[j].down) {
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
            if (events[j].down) break;
        }
    }
    events.erase(events.begin());
}

std::u16string previewPath(const platform::FileSystem& files, std::u16string_view folder, std::u16string_view icon) {
    // The bar shows only icons inside the preset's folder; the preview shows what the bar will.
    if (icon.empty() || !presets::isInsideFolder(icon)) return {};
    std::u16string path = std::u16string(folder) + u"\\" + std::u16string(icon);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return files.exists(path) ? path : std::u16string();
}

}  // namespace

ItemEditorModel::ItemEditorModel(ItemEditorView& view, ItemEditorHost& host, platform::FileSystem& files,
                                 platform::Dialogs& dialogs)
    : view_(view), host_(host), files_(files), dialogs_(dialogs) {}

bool ItemEditorModel::open(const EntryPlace& place, bool newEntry) {
    if (open_ && place == place_ && !newEntry) {
        // Opened again, it keeps what the user typed.
        view_.bringToFront();
        return true;
    }
    const auto fields = host_.entryFields(place);
    if (!fields) return false;
    place_ = place;
    newEntry_ = newEntry;
    shownCaption_ = fields->caption;
    for (auto& recording : recording_) recording.clear();
    for (auto& file : chosen_) file.reset();

    ItemEditorContent content;
    content.isGroup = place.isGroup();
    content.caption = fields->caption;
    content.tip = fields->tip;
    content.icon = fields->icon;
    content.iconPreview = previewPath(files_, host_.presetFolder(), fields->icon);
    content.iconSide = host_.iconSide();
    content.iconNote = iconNoteFor(content.iconPreview);
    content.sound = fields->sound;
    content.click = draftOf(fields->click);
    content.rclick = draftOf(fields->rclick);
    content.canMoveUp = host_.canMove(place, MoveDirection::Up);
    content.canMoveDown = host_.canMove(place, MoveDirection::Down);
    shownInput_ = {content.caption, content.tip, content.icon, content.sound, content.click, content.rclick};
    open_ = true;
    view_.show(content);
    view_.showNameProblem(u"");
    showKeysOf(ActionSlot::Click, content.click);
    showKeysOf(ActionSlot::RightClick, content.rclick);
    return true;
}

void ItemEditorModel::showKeysOf(ActionSlot slot, const ActionDraft& draft) {
    if (draft.choice != ActionChoice::Keys) return;
    view_.setRecordedKeys(slot, readableKeyNotation(draft.argument).value_or(u""));
}

void ItemEditorModel::recordingStarted(ActionSlot slot) {
    if (!open_) return;
    recording_[indexOf(slot)].clear();
}

void ItemEditorModel::clearKeysClicked(ActionSlot slot) {
    if (!open_) return;
    recording_[indexOf(slot)].clear();
    view_.setRecordedKeys(slot, u"");
    view_.setArgument(slot, u"");
    view_.showActionProblem(slot, u"");
}

void ItemEditorModel::captionChanged(std::u16string_view caption) {
    if (!open_) return;
    const std::u16string name = caption == shownCaption_ ? std::u16string(caption) : trimmed(caption);
    const bool taken = name != shownCaption_ && host_.nameTaken(place_, name);
    view_.showNameProblem(taken ? refusalMessage(EditResult::NameTaken) : u"");
}

bool ItemEditorModel::hasUnsavedChanges() const { return open_ && (newEntry_ || view_.input() != shownInput_); }

bool ItemEditorModel::leave() {
    if (!open_) return true;
    if (!hasUnsavedChanges()) {
        closeWindow();
        return true;
    }
    const std::u16string caption = view_.input().caption;
    switch (dialogs_.askSaveChanges(unsavedQuestion(caption.empty() ? shownCaption_ : caption), u"Tolvane")) {
        case platform::SaveAnswer::Save:
            okClicked(view_.input());
            break;
        case platform::SaveAnswer::DontSave:
            closeWindow();
            break;
        case platform::SaveAnswer::Cancel:
            view_.bringToFront();
            break;
    }
    return !open_;
}

void ItemEditorModel::drop() {
    newEntry_ = false;
    if (open_) closeWindow();
}

void ItemEditorModel::keyEvent(ActionSlot slot, RecordedKeyEvent event) {
    if (!open_) return;
    auto& events = recording_[indexOf(slot)];
    // A held key repeats its press; it counts once, and repeats must not push strokes out.
    if (event.down && isHeld(events, event.key)) return;
    events.push_back(event);
    while (events.size() > kMaxRecordedEvents) dropOldest(events);

    const RecordedKeys keys = recordKeys(events);
    view_.setRecordedKeys(slot, keys.readable);
    if (!keys.problem) {
        view_.setArgument(slot, keys.notation);
        view_.showActionProblem(slot, u"");
    } else {
        view_.showActionProblem(slot, recordingMessage(*keys.problem));
    }
}

void ItemEditorModel::argumentChanged(ActionSlot slot, const ActionDraft& draft) {
    if (!open_) return;
    std::u16string problem = draftProblem(draft);
    // Keys that are sent, but not as they look, are saved as typed once the user was told.
    if (problem.empty() && draft.choice == ActionChoice::Keys) problem = lookalikeKeysWarning(draft.argument);
    view_.showActionProblem(slot, problem);
    // The recording box shows what a typed notation sends, so it never shows stale keys.
    showKeysOf(slot, draft);
}

std::u16string ItemEditorModel::draftProblem(const ActionDraft& draft) {
    if (draft.choice != ActionChoice::Keys && draft.choice != ActionChoice::Program &&
        draft.choice != ActionChoice::FileOrAddress)
        return {};
    // The bar reads only up to the next separator, so the rest would be lost.
    if (draft.argument.find(u"||") != std::u16string::npos) return kSeparatorInArgument;
    if (draft.choice != ActionChoice::Keys) return {};
    const auto parsed = actions::parseKeyNotation(draft.argument);
    return parsed.error ? notationMessage(draft.argument, *parsed.error) : std::u16string();
}

void ItemEditorModel::chooseClicked(FileChoice choice, ActionSlot slot) {
    if (!open_) return;
    const bool inPreset = choice == FileChoice::Icon || choice == FileChoice::Sound;
    const std::u16string startFolder = inPreset ? host_.presetFolder() : host_.programFolder();
    const auto chosen = view_.chooseFile(choice, startFolder);
    if (!chosen || chosen->empty()) return;

    switch (choice) {
        case FileChoice::Icon:
        case FileChoice::Sound: {
            // Nothing is written yet: a choice the user cancels leaves no file behind.
            const bool icon = choice == FileChoice::Icon;
            const CopyResult result =
                plannedPresetCopy(files_, host_.presetFolder(), icon ? u"icons" : u"sounds", *chosen, icon);
            if (!result.copy) {
                const bool notImage = result.problem == CopyProblem::NotAnImage;
                view_.showProblem(notImage ? kNotAnImage : icon ? kCannotCopyIcon : kCannotCopySound);
                return;
            }
            view_.showProblem(u"");
            chosen_[icon ? 0 : 1] = ChosenFile{*chosen, result.copy->stored};
            if (icon)
                view_.setIcon(result.copy->stored, *chosen, iconNoteFor(*chosen));
            else
                view_.setSound(result.copy->stored);
            return;
        }
        case FileChoice::Program:
            view_.setArgument(slot, programCommand(host_.programFolder(), *chosen));
            break;
        case FileChoice::File:
            view_.setArgument(slot, *chosen);
            break;
    }
    view_.showActionProblem(slot, u"");
}

void ItemEditorModel::okClicked(const ItemEditorInput& input) {
    if (!open_) return;
    // An untouched name is kept as it stands, blanks and all, so it is not renamed.
    const std::u16string caption = input.caption == shownCaption_ ? input.caption : trimmed(input.caption);
    if (caption.empty()) {
        view_.showProblem(kEmptyCaption);
        return;
    }
    bool refused = false;
    for (const auto& [slot, draft] :
         {std::pair{ActionSlot::Click, &input.click}, {ActionSlot::RightClick, &input.rclick}}) {
        const std::u16string problem = draftProblem(*draft);
        view_.showActionProblem(slot, problem);
        refused = refused || !problem.empty();
    }
    if (refused) return;

    EntryFields fields{caption, input.tip, input.icon, input.sound, actionText(input.click), actionText(input.rclick)};
    if (!copyChosen(true, fields.icon) || !copyChosen(false, fields.sound)) return;
    if (!settled(host_.change(place_, fields))) return;
    newEntry_ = false;
    closeWindow();
}

void ItemEditorModel::deleteClicked() {
    if (!open_) return;
    const auto fields = host_.entryFields(place_);
    if (!fields) {
        view_.showProblem(kEntryGone);
        return;
    }
    if (!view_.askYesNo(deleteQuestion(fields->caption, place_.isGroup()))) return;
    if (!settled(host_.remove(place_))) return;
    newEntry_ = false;
    closeWindow();
}

void ItemEditorModel::moveClicked(MoveDirection direction) {
    if (!open_) return;
    EntryPlace moved = place_;
    if (!settled(host_.move(moved, direction))) return;
    place_ = moved;
    view_.showProblem(u"");
    view_.setMoveEnabled(host_.canMove(place_, MoveDirection::Up), host_.canMove(place_, MoveDirection::Down));
}

void ItemEditorModel::cancelClicked() {
    if (open_) closeWindow();
}

void ItemEditorModel::closing() {
    if (!open_) return;
    open_ = false;
    // Cancelled, closed or left without saving: the entry made for the editor goes again.
    if (std::exchange(newEntry_, false)) (void)host_.discardNew(place_);
    host_.editorClosed();
}

bool ItemEditorModel::settled(const EditReport& report) {
    switch (report.outcome) {
        case EditOutcome::Saved:
            return true;
        case EditOutcome::Refused:
            view_.showProblem(refusalMessage(report.reason));
            return false;
        case EditOutcome::FileChanged:
            if (view_.askYesNo(kFileChangedQuestion)) {
                newEntry_ = false;  // the file as the other program left it is what counts now
                host_.reloadFromFile();
                closeWindow();
            } else {
                view_.showProblem(kFileChangedKept);
            }
            return false;
        case EditOutcome::WriteFailed:
            view_.showProblem(kWriteFailed);
            return false;
        case EditOutcome::NoDocument:
            view_.showProblem(kNoDocument);
            return false;
    }
    return false;
}

bool ItemEditorModel::copyChosen(bool icon, std::u16string& stored) {
    const std::optional<ChosenFile>& file = chosen_[icon ? 0 : 1];
    // Only the name the chooser gave, still in its box, is copied; a name typed over it is the user's.
    if (!file || stored != file->stored) return true;
    const CopyResult result =
        copyIntoPreset(files_, host_.presetFolder(), icon ? u"icons" : u"sounds", file->source, icon);
    if (!result.copy) {
        view_.showProblem(icon ? kCannotCopyIcon : kCannotCopySound);
        return false;
    }
    stored = result.copy->stored;
    return true;
}

std::u16string ItemEditorModel::iconNoteFor(std::u16string_view path) const {
    if (path.empty()) return {};
    const std::optional<std::string> bytes = files_.readBytes(path);
    return bytes && cornerColourDrawnClear(*bytes) ? std::u16string(kCornerDrawnClear) : std::u16string();
}

void ItemEditorModel::closeWindow() {
    view_.close();
    // A window that closed without saying so still ends the edit.
    closing();
}

}  // namespace tolvane::editing
