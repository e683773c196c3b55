#pragma once
// Edits a preset document the way the bar's editor offers: groups and items are named
// by their place (index among the members of `items`, and among the members of the
// group's `items`), never by their shown text. Every step keeps the members the editor
// does not know and the order of all members, and leaves the document as it was when
// it fails. Each step that changes the document can be undone, newest first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/editing/edit_result.hpp"
#include "core/editing/entry_fields.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::editing {

// Names given to new items and groups; a taken name gets " 2", " 3", ... appended.
inline constexpr std::u16string_view kNewItemName = u"新项目";
inline constexpr std::u16string_view kNewGroupName = u"新分组";

// Earlier documents kept for undo.
inline constexpr std::size_t kUndoDepth = 32;

enum class MoveDirection { Up, Down };

class DocumentEditor {
public:
    // Edits the document in place: handles sharing its root, such as the bar's, see
    // every change and every undo. `undoDepth` earlier documents are kept (at least one).
    explicit DocumentEditor(json::JsonDocument document, std::size_t undoDepth = kUndoDepth);

    [[nodiscard]] const json::JsonDocument& document() const { return document_; }
    // Edits another handle from now on, keeping the undo steps: for the same preset
    // document read again into a new root (after a save, say), so undo still reaches
    // back past the reading. A different document needs an editor of its own.
    void follow(json::JsonDocument document);

    [[nodiscard]] std::int32_t groupCount() const;
    // Items of the group; 0 when there is no such group.
    [[nodiscard]] std::int32_t itemCount(std::int32_t group) const;
    [[nodiscard]] std::optional<EntryFields> groupFields(std::int32_t group) const;
    [[nodiscard]] std::optional<EntryFields> itemFields(std::int32_t group, std::int32_t item) const;
    // Whether another member of the entry's list (the groups, or the items of its group) is
    // named `name`; false when there is no such entry.
    [[nodiscard]] bool nameTaken(std::int32_t group, std::optional<std::int32_t> item, std::u16string_view name) const;

    // A new empty item named kNewItemName (made unique in the group) at index `at`
    // (0 to itemCount) of the group; the group gets its `items` when it has none.
    EditResult addItem(std::int32_t group, std::int32_t at);
    // A new group named kNewGroupName (made unique) with no items after the group
    // `after`; -1 puts it first. The document gets its `items` when it has none.
    EditResult addGroup(std::int32_t after);

    // The caption renames the entry in its place; the other fields are written as
    // writeFields does.
    EditResult changeGroup(std::int32_t group, const EntryFields& fields);
    EditResult changeItem(std::int32_t group, std::int32_t item, const EntryFields& fields);

    // One place up or down within its own list.
    EditResult moveGroup(std::int32_t group, MoveDirection direction);
    EditResult moveItem(std::int32_t group, std::int32_t item, MoveDirection direction);

    EditResult removeGroup(std::int32_t group);
    EditResult removeItem(std::int32_t group, std::int32_t item);

    // Puts back the document as it was before the newest change still kept.
    [[nodiscard]] bool canUndo() const { return !history_.empty(); }
    EditResult undo();

private:
    // Runs one step; a step that changed the document is kept for undo, a failed one is
    // taken back.
    template <typename Step>
    EditResult apply(Step step);
    // The text form earlier documents are kept in.
    std::u16string snapshot() const;
    bool restore(const std::u16string& text);

    json::JsonDocument groupsList() const;
    json::JsonDocument groupAt(std::int32_t group) const;
    json::JsonDocument itemsListOf(const json::JsonDocument& group) const;
    EditResult changeEntry(json::JsonDocument& list, std::int32_t index, const EntryFields& fields, EditResult missing);
    EditResult moveWithin(json::JsonDocument& list, std::int32_t index, MoveDirection direction, EditResult missing);

    json::JsonDocument document_;
    std::size_t undoDepth_;
    std::deque<std::u16string> history_;  // oldest first
};

}  // namespace tolvane::editing
