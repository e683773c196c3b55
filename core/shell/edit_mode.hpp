#pragma once
// The bar's edit mode: changes to the shown preset document made on the bar itself,
// each applied to the shown document, written at once through its lossless, atomic
// save and shown on the bar, and each undoable while the program runs.
//
// A change is refused, with nothing applied, when another program changed the file
// since it was read: that edit is never overwritten. Undo takes back the newest change
// alone: while nothing else was saved since, the file is put back byte for byte; after a
// save of something else (the bar's size, a font, the opacity) only the entries go back
// to what they were before the change, and what was saved since stays.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "core/editing/document_editor.hpp"
#include "core/editing/item_editor_ports.hpp"
#include "core/presets/shown_preset_controller.hpp"

namespace tolvane::shell {

// Earlier files kept for undo, per preset document.
inline constexpr std::size_t kEditUndoDepth = 32;

// What edit mode asks of the bar beyond the shown document; the bar implements it.
class EditModeHost {
public:
    // The item editor has closed.
    virtual void editorClosed() = 0;
    // Opens the group (by its place in the document) on the bar at once: an entry just
    // made, changed or moved is shown, even in a group that was closed or renamed.
    virtual void showGroup(std::int32_t group) = 0;

protected:
    ~EditModeHost() = default;
};

class EditMode final : public editing::ItemEditorHost {
public:
    // programDirectory holds preset\ (no trailing backslash).
    EditMode(presets::ShownPresetController& presets, const presets::ShownPreset& shown,
             std::u16string programDirectory, EditModeHost& host);

    [[nodiscard]] bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // A new item at the end of the group, or after the item; the place of the new entry.
    editing::EditReport addItem(editing::EntryPlace& place);
    // A new group after the group; the place of the new group.
    editing::EditReport addGroup(editing::EntryPlace& place);

    // Whether a change of the shown document can be undone: the entries are still as the
    // newest change left them.
    [[nodiscard]] bool canUndo() const;
    editing::EditReport undo();

    // ItemEditorHost.
    [[nodiscard]] std::optional<editing::EntryFields> entryFields(const editing::EntryPlace& place) const override;
    [[nodiscard]] bool canMove(const editing::EntryPlace& place, editing::MoveDirection direction) const override;
    [[nodiscard]] std::u16string presetFolder() const override;
    [[nodiscard]] std::u16string programFolder() const override { return programDirectory_; }
    [[nodiscard]] int iconSide() const override;
    editing::EditReport change(const editing::EntryPlace& place, const editing::EntryFields& fields) override;
    editing::EditReport remove(const editing::EntryPlace& place) override;
    editing::EditReport move(editing::EntryPlace& place, editing::MoveDirection direction) override;
    // Moves the entry to another place in its own list (the place of an item in its group, or
    // of a group), as one change; the place then names it there.
    editing::EditReport moveTo(editing::EntryPlace& place, std::int32_t index);
    void reloadFromFile() override;
    void editorClosed() override;
    [[nodiscard]] bool nameTaken(const editing::EntryPlace& place, std::u16string_view caption) const override;
    // The newest change made the entry: it is undone (the file byte for byte as before while
    // nothing else was saved since); after other changes the entry is removed as a change.
    editing::EditReport discardNew(const editing::EntryPlace& place) override;

private:
    // What undo needs of one change: the file before and after it, for putting the bytes
    // back while nothing else was saved, and the entries (the document's `items`, which
    // every change is confined to) before and after it, for taking back the change alone.
    struct UndoStep {
        std::string fileBefore;
        std::string fileAfter;
        std::optional<std::u16string> entriesBefore;  // nothing: the document had no `items`
        std::int32_t entriesPlace = 0;                // where `items` stood among the members
        std::u16string entriesAfter;
        std::uint64_t serial = 0;
    };

    // Runs one change on the shown document, saves and shows it, and keeps the file as it
    // was for undo; a change that cannot be saved is taken back.
    template <typename Step>
    editing::EditReport apply(Step step);
    [[nodiscard]] editing::DocumentEditor reader() const;
    // Shows the group of an entry a saved edit left in place.
    editing::EditReport shown(const editing::EditReport& report, std::int32_t group);
    // The text of the shown document's entries; nothing when it has none.
    [[nodiscard]] std::optional<std::u16string> entriesText() const;
    // Puts the entries back as the step had them before, in the document as it is now, and
    // saves; false, with the document as it was, when that cannot be written.
    [[nodiscard]] bool takeBackEntries(const UndoStep& step);

    presets::ShownPresetController& presets_;
    const presets::ShownPreset& shown_;
    std::u16string programDirectory_;
    EditModeHost& host_;
    bool on_ = false;
    std::map<std::u16string, std::deque<UndoStep>> undo_;  // by document path, oldest first
    std::uint64_t serial_ = 0;                             // of the newest step kept
    std::optional<std::uint64_t> newEntryStep_;            // the step that made the entry being edited
};

}  // namespace tolvane::shell
