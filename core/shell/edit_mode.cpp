#include "core/shell/edit_mode.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/presets/menu_building.hpp"
#include "core/presets/preset_names.hpp"
#include "core/presets/preset_text.hpp"

namespace tolvane::shell {
namespace {

constexpr std::u16string_view kEntriesKey = u"items";

// Where the member stands among the document's members; the end when it has none.
std::int32_t memberPlace(const json::JsonDocument& document, std::u16string_view name) {
    const std::int32_t count = document.countOfW();
    for (std::int32_t at = 0; at < count; ++at)
        if (document.getAtW(u"", at).keyNameW() == name) return at;
    return count;
}

}  // namespace

using editing::EditOutcome;
using editing::EditReport;
using editing::EditResult;
using editing::EntryPlace;
using editing::MoveDirection;

EditMode::EditMode(presets::ShownPresetController& presets, const presets::ShownPreset& shown,
                   std::u16string programDirectory, EditModeHost& host)
    : presets_(presets), shown_(shown), programDirectory_(std::move(programDirectory)), host_(host) {}

EditReport EditMode::shown(const EditReport& report, std::int32_t group) {
    if (report.outcome == EditOutcome::Saved) host_.showGroup(group);
    return report;
}

editing::DocumentEditor EditMode::reader() const { return editing::DocumentEditor(presets_.activeConfig(), 1); }

template <typename Step>
EditReport EditMode::apply(Step step) {
    if (presets_.shownPath().empty()) return {EditOutcome::NoDocument};
    // A size change still waiting goes to the file first, so the file kept for undo holds
    // the document as it is now.
    presets_.flushPendingSave();
    if (!presets_.shownFileUnchanged()) return {EditOutcome::FileChanged};
    std::string before = presets_.shownFileBytes();
    std::optional<std::u16string> entriesBefore = entriesText();
    const std::int32_t entriesPlace = memberPlace(presets_.activeConfig(), kEntriesKey);
    // Every step of the change is kept, so a change of several steps (a move over several
    // places) is taken back whole when one step is refused or the file cannot be written.
    editing::DocumentEditor editor(presets_.activeConfig(), std::numeric_limits<std::size_t>::max());
    auto takeBack = [&editor] {
        while (editor.canUndo()) (void)editor.undo();
    };
    const EditResult result = step(editor);
    if (result != EditResult::Done) {
        takeBack();
        return {EditOutcome::Refused, result};
    }
    if (!presets_.saveActiveConfig()) {
        takeBack();
        return {EditOutcome::WriteFailed};
    }
    presets_.rebuildMenu();
    if (presets_.shownFileBytes() != before) {
        std::deque<UndoStep>& steps = undo_[presets_.shownPath()];
        steps.push_back({std::move(before), presets_.shownFileBytes(), std::move(entriesBefore), entriesPlace,
                         entriesText().value_or(u""), ++serial_});
        if (steps.size() > kEditUndoDepth) steps.pop_front();
    }
    return {EditOutcome::Saved};
}

std::optional<std::u16string> EditMode::entriesText() const {
    const json::JsonDocument& document = presets_.activeConfig();
    if (document.isEmpty() || !document.hasKeyW(kEntriesKey)) return std::nullopt;
    return document.getObjectW(u"", kEntriesKey).toTextW();
}

bool EditMode::takeBackEntries(const UndoStep& step) {
    json::JsonDocument& document = presets_.activeConfig();
    const std::int32_t place = memberPlace(document, kEntriesKey);
    auto put = [&](const std::optional<std::u16string>& entries, std::int32_t at) {
        if (!entries) return document.removeKeyW(u"", kEntriesKey);
        json::JsonDocument value;
        return presets::parsePresetText(value, *entries).code == json::JsonParseError::success &&
               document.insertMemberW(u"", at, kEntriesKey, value);
    };
    if (!put(step.entriesBefore, step.entriesPlace)) return false;
    if (presets_.saveActiveConfig()) return true;
    (void)put(step.entriesAfter, place);
    return false;
}

EditReport EditMode::addItem(EntryPlace& place) {
    const std::int32_t at = place.item ? *place.item + 1 : reader().itemCount(place.group);
    const EditReport report = apply([&](editing::DocumentEditor& editor) { return editor.addItem(place.group, at); });
    if (report.outcome == EditOutcome::Saved) {
        place.item = at;
        newEntryStep_ = serial_;
    }
    return shown(report, place.group);
}

EditReport EditMode::addGroup(EntryPlace& place) {
    const EditReport report = apply([&](editing::DocumentEditor& editor) { return editor.addGroup(place.group); });
    if (report.outcome == EditOutcome::Saved) {
        place = EntryPlace{place.group + 1, std::nullopt};
        newEntryStep_ = serial_;
    }
    return shown(report, place.group);
}

bool EditMode::canUndo() const {
    const auto found = undo_.find(presets_.shownPath());
    return found != undo_.end() && !found->second.empty() && entriesText() == found->second.back().entriesAfter;
}

EditReport EditMode::undo() {
    if (presets_.shownPath().empty()) return {EditOutcome::NoDocument};
    const auto found = undo_.find(presets_.shownPath());
    if (found == undo_.end() || found->second.empty()) return {EditOutcome::Refused, EditResult::NothingToUndo};
    // A size change still waiting is saved first: it is kept, not lost with the bytes put back.
    presets_.flushPendingSave();
    if (!presets_.shownFileUnchanged()) return {EditOutcome::FileChanged};
    const UndoStep& step = found->second.back();
    if (entriesText() != step.entriesAfter) {
        // The entries were changed otherwise since (another program's edit, read again): no
        // step kept fits them any more.
        found->second.clear();
        return {EditOutcome::Refused, EditResult::NothingToUndo};
    }
    if (presets_.shownFileBytes() == step.fileAfter) {
        if (!presets_.restoreShownFile(step.fileBefore)) return {EditOutcome::WriteFailed};
    } else {
        if (!takeBackEntries(step)) return {EditOutcome::WriteFailed};
        presets_.rebuildMenu();
    }
    found->second.pop_back();
    return {EditOutcome::Saved};
}

EditReport EditMode::discardNew(const EntryPlace& place) {
    const std::optional<std::uint64_t> made = std::exchange(newEntryStep_, std::nullopt);
    const auto found = undo_.find(presets_.shownPath());
    const bool newest = made && found != undo_.end() && !found->second.empty() && found->second.back().serial == *made;
    return newest ? undo() : remove(place);
}

bool EditMode::nameTaken(const EntryPlace& place, std::u16string_view caption) const {
    return reader().nameTaken(place.group, place.item, caption);
}

std::optional<editing::EntryFields> EditMode::entryFields(const EntryPlace& place) const {
    const editing::DocumentEditor editor = reader();
    return place.item ? editor.itemFields(place.group, *place.item) : editor.groupFields(place.group);
}

bool EditMode::canMove(const EntryPlace& place, MoveDirection direction) const {
    const editing::DocumentEditor editor = reader();
    const std::int32_t count = place.item ? editor.itemCount(place.group) : editor.groupCount();
    const std::int32_t index = place.item ? *place.item : place.group;
    if (index < 0 || index >= count) return false;
    return direction == MoveDirection::Up ? index > 0 : index + 1 < count;
}

int EditMode::iconSide() const {
    const json::JsonDocument& document = presets_.activeConfig();
    return std::max(presets::imageSideOf(document.getIntW(u"icon_w")),
                    presets::imageSideOf(document.getIntW(u"icon_h")));
}

std::u16string EditMode::presetFolder() const {
    return presets::presetFolderPath(programDirectory_, shown_.activePreset);
}

EditReport EditMode::change(const EntryPlace& place, const editing::EntryFields& fields) {
    const EditReport report = apply([&](editing::DocumentEditor& editor) {
        return place.item ? editor.changeItem(place.group, *place.item, fields)
                          : editor.changeGroup(place.group, fields);
    });
    return shown(report, place.group);
}

EditReport EditMode::remove(const EntryPlace& place) {
    const EditReport report = apply([&](editing::DocumentEditor& editor) {
        return place.item ? editor.removeItem(place.group, *place.item) : editor.removeGroup(place.group);
    });
    return place.item ? shown(report, place.group) : report;
}

EditReport EditMode::move(EntryPlace& place, MoveDirection direction) {
    const EditReport report = apply([&](editing::DocumentEditor& editor) {
        return place.item ? editor.moveItem(place.group, *place.item, direction)
                          : editor.moveGroup(place.group, direction);
    });
    if (report.outcome != EditOutcome::Saved) return report;
    const std::int32_t step = direction == MoveDirection::Up ? -1 : 1;
    if (place.item)
        *place.item += step;
    else
        place.group += step;
    return shown(report, place.group);
}

EditReport EditMode::moveTo(EntryPlace& place, std::int32_t index) {
    const std::int32_t from = place.item ? *place.item : place.group;
    if (index == from) return {EditOutcome::Refused, EditResult::AtEdge};
    const MoveDirection direction = index < from ? MoveDirection::Up : MoveDirection::Down;
    const EditReport report = apply([&](editing::DocumentEditor& editor) {
        for (std::int32_t at = from; at != index; at += direction == MoveDirection::Up ? -1 : 1) {
            const EditResult step =
                place.item ? editor.moveItem(place.group, at, direction) : editor.moveGroup(at, direction);
            if (step != EditResult::Done) return step;  // the steps before it are taken back
        }
        return EditResult::Done;
    });
    if (report.outcome != EditOutcome::Saved) return report;
    (place.item ? *place.item : place.group) = index;
    return shown(report, place.group);
}

void EditMode::reloadFromFile() { (void)presets_.reloadShown(); }

void EditMode::editorClosed() { host_.editorClosed(); }

}  // namespace tolvane::shell
