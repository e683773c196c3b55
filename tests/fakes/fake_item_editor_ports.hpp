#pragma once
// A recording item editor window and an edit mode that really edits a document. The window
// answers its questions and choosers from queues and reports its closing when told to close;
// the host can be told to answer the next edit as if the file had changed or could not be written.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editing/document_editor.hpp"
#include "core/editing/item_editor_model.hpp"
#include "core/editing/item_editor_ports.hpp"

namespace tolvane::fakes {

class FakeItemEditorView final : public editing::ItemEditorView {
public:
    struct SlotState {
        std::vector<std::u16string> arguments;  // every text set into the argument box
        std::u16string recordedKeys;
        std::u16string problem;  // as last set
    };

    std::vector<editing::ItemEditorContent> shows;
    std::optional<std::pair<std::u16string, std::u16string>> icon;  // stored path and preview
    std::u16string iconNote;                                        // under the preview, as last set
    std::u16string nameProblem;                                     // under the name box, as last set
    editing::ItemEditorInput held;  // what the controls hold: filled by show and set*, typed into by tests
    std::optional<std::u16string> sound;
    SlotState slots[2];
    std::u16string problem;  // the window's problem line, as last set
    std::optional<std::pair<bool, bool>> moveEnabled;
    std::vector<std::u16string> questions;
    std::deque<bool> answers;                                              // for askYesNo; "否" when empty
    std::vector<std::pair<editing::FileChoice, std::u16string>> choosers;  // kind and start folder
    std::deque<std::optional<std::u16string>> chosen;                      // nothing (cancelled) when empty
    int broughtToFront = 0;
    int closes = 0;
    editing::ItemEditorModel* model = nullptr;  // told of the closing

    SlotState& slot(editing::ActionSlot which) { return slots[which == editing::ActionSlot::Click ? 0 : 1]; }

    void show(const editing::ItemEditorContent& content) override {
        shows.push_back(content);
        held = {content.caption, content.tip, content.icon, content.sound, content.click, content.rclick};
        iconNote = content.iconNote;
    }
    void setIcon(std::u16string_view stored, std::u16string_view previewPath, std::u16string_view note) override {
        icon.emplace(stored, previewPath);
        held.icon = stored;
        iconNote = note;
    }
    void setSound(std::u16string_view stored) override {
        sound.emplace(stored);
        held.sound = stored;
    }
    void setArgument(editing::ActionSlot which, std::u16string_view text) override {
        slot(which).arguments.emplace_back(text);
        (which == editing::ActionSlot::Click ? held.click : held.rclick).argument = text;
    }
    void setRecordedKeys(editing::ActionSlot which, std::u16string_view readable) override {
        slot(which).recordedKeys = readable;
    }
    void showActionProblem(editing::ActionSlot which, std::u16string_view text) override { slot(which).problem = text; }
    void showProblem(std::u16string_view text) override { problem = text; }
    void showNameProblem(std::u16string_view text) override { nameProblem = text; }
    editing::ItemEditorInput input() const override { return held; }
    void setMoveEnabled(bool up, bool down) override { moveEnabled.emplace(up, down); }
    bool askYesNo(std::u16string_view question) override {
        questions.emplace_back(question);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::u16string> chooseFile(editing::FileChoice choice, std::u16string_view startFolder) override {
        choosers.emplace_back(choice, startFolder);
        if (chosen.empty()) return std::nullopt;
        auto answer = chosen.front();
        chosen.pop_front();
        return answer;
    }
    void bringToFront() override { ++broughtToFront; }
    void close() override {
        ++closes;
        if (model) model->closing();
    }
};

class FakeItemEditorHost final : public editing::ItemEditorHost {
public:
    explicit FakeItemEditorHost(json::JsonDocument document) : editor(std::move(document)) {}

    editing::DocumentEditor editor;
    std::u16string preset = u"C:\\Tolvane\\preset\\default";
    std::u16string program = u"C:\\Tolvane";
    int side = 24;
    std::optional<editing::EditOutcome> nextOutcome;  // answers the next edit without applying it
    std::vector<editing::EntryPlace> changed;         // places of the edits applied
    int reloads = 0;
    int closes = 0;
    std::vector<editing::EntryPlace> discarded;  // new entries taken back

    std::optional<editing::EntryFields> entryFields(const editing::EntryPlace& place) const override {
        return place.isGroup() ? editor.groupFields(place.group) : editor.itemFields(place.group, *place.item);
    }
    bool canMove(const editing::EntryPlace& place, editing::MoveDirection direction) const override {
        const std::int32_t index = place.isGroup() ? place.group : *place.item;
        const std::int32_t count = place.isGroup() ? editor.groupCount() : editor.itemCount(place.group);
        if (index < 0 || index >= count) return false;
        return direction == editing::MoveDirection::Up ? index > 0 : index + 1 < count;
    }
    std::u16string presetFolder() const override { return preset; }
    std::u16string programFolder() const override { return program; }
    int iconSide() const override { return side; }

    editing::EditReport change(const editing::EntryPlace& place, const editing::EntryFields& fields) override {
        if (auto forced = takeForced()) return *forced;
        return report(place, place.isGroup() ? editor.changeGroup(place.group, fields)
                                             : editor.changeItem(place.group, *place.item, fields));
    }
    editing::EditReport remove(const editing::EntryPlace& place) override {
        if (auto forced = takeForced()) return *forced;
        return report(place,
                      place.isGroup() ? editor.removeGroup(place.group) : editor.removeItem(place.group, *place.item));
    }
    editing::EditReport move(editing::EntryPlace& place, editing::MoveDirection direction) override {
        if (auto forced = takeForced()) return *forced;
        const auto result = place.isGroup() ? editor.moveGroup(place.group, direction)
                                            : editor.moveItem(place.group, *place.item, direction);
        const auto answer = report(place, result);
        if (result == editing::EditResult::Done) {
            std::int32_t& index = place.isGroup() ? place.group : *place.item;
            index += direction == editing::MoveDirection::Up ? -1 : 1;
        }
        return answer;
    }
    void reloadFromFile() override { ++reloads; }
    void editorClosed() override { ++closes; }
    bool nameTaken(const editing::EntryPlace& place, std::u16string_view caption) const override {
        return editor.nameTaken(place.group, place.item, caption);
    }
    editing::EditReport discardNew(const editing::EntryPlace& place) override {
        discarded.push_back(place);
        return remove(place);
    }

private:
    std::optional<editing::EditReport> takeForced() {
        if (!nextOutcome) return std::nullopt;
        const editing::EditReport forced{*nextOutcome, editing::EditResult::Done};
        nextOutcome.reset();
        return forced;
    }
    editing::EditReport report(const editing::EntryPlace& place, editing::EditResult result) {
        if (result != editing::EditResult::Done) return {editing::EditOutcome::Refused, result};
        changed.push_back(place);
        return {editing::EditOutcome::Saved, result};
    }
};

}  // namespace tolvane::fakes
