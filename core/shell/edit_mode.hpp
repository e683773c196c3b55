#pragma once
// The bar's edit mode: changes to the shown preset document made on the bar itself,
// each applied to the shown document, written at once through its lossless, atomic
// save and shown on the bar, and each undoable while the program runs.
//
// A change is refused, with nothing applied, when another program changed the file
// since it was read: that edit is never overwritten. Undo puts back the file exactly as
// it was before the change, byte for byte.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "core/editing/document_editor.hpp"
#include "core/editing/item_editor_ports.hpp"
#include "core/presets/shown_preset_controller.hpp"

namespace tolvane::shell {

// Earlier files kept for undo, per preset document.
inline constexpr std::size_t kEditUndoDepth = 32;

class EditMode final : public editing::ItemEditorHost {
public:
    // What edit mode asks of the bar beyond the shown document.
    struct Hooks {
        std::function<void()> editorClosed;  // the item editor has closed
        // Opens the group (by its place in the document) on the bar at once: an entry just
        // made, changed or moved is shown, even in a group that was closed or renamed.
        std::function<void(std::int32_t group)> showGroup;
    };

    // programDirectory holds preset\ (no trailing backslash).
    EditMode(presets::ShownPresetController& presets, const presets::ShownPreset& shown,
             std::u16string programDirectory, Hooks hooks);

    [[nodiscard]] bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // A new item at the end of the group, or after the item; the place of the new entry.
    editing::EditReport addItem(editing::EntryPlace& place);
    // A new group after the group; the place of the new group.
    editing::EditReport addGroup(editing::EntryPlace& place);

    // Whether a change of the shown document can be undone.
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

private:
    // Runs one change on the shown document, saves and shows it, and keeps the file as it
    // was for undo; a change that cannot be saved is taken back.
    template <typename Step>
    editing::EditReport apply(Step step);
    [[nodiscard]] editing::DocumentEditor reader() const;
    // Shows the group of an entry a saved edit left in place.
    editing::EditReport shown(const editing::EditReport& report, std::int32_t group);

    presets::ShownPresetController& presets_;
    const presets::ShownPreset& shown_;
    std::u16string programDirectory_;
    Hooks hooks_;
    bool on_ = false;
    std::map<std::u16string, std::deque<std::string>> undo_;  // by document path, oldest first
};

}  // namespace tolvane::shell
