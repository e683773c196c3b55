#include "core/editing/document_editor.hpp"

#include <utility>

#include "core/editing/member_list.hpp"
#include "core/presets/preset_text.hpp"

namespace tolvane::editing {
namespace {

constexpr std::u16string_view kItems = u"items";

// Member `name` of the object when it is an object itself; empty otherwise.
json::JsonDocument objectMember(const json::JsonDocument& holder, std::u16string_view name) {
    if (!isObject(holder)) return {};
    json::JsonDocument member = holder.getObjectW(u"", name);
    return isObject(member) ? member : json::JsonDocument();
}

// The `items` object of the holder, made when the holder has none; empty when the holder
// is no object or its `items` is something else, which the editor leaves alone.
json::JsonDocument madeItemsList(json::JsonDocument& holder, EditResult& failure) {
    failure = EditResult::NotAnObject;
    if (!isObject(holder)) return {};
    if (!holder.hasKeyW(kItems)) {
        if (!holder.setMemberW(u"", kItems, json::JsonDocument::newObject())) {
            failure = EditResult::StorageFailed;
            return {};
        }
    }
    return objectMember(holder, kItems);
}

bool isPlace(const json::JsonDocument& list, std::int32_t index) {
    return !list.isEmpty() && index >= 0 && index < list.countOfW();
}

}  // namespace

DocumentEditor::DocumentEditor(json::JsonDocument document, std::size_t undoDepth)
    : document_(std::move(document)), undoDepth_(undoDepth > 0 ? undoDepth : 1) {}

void DocumentEditor::follow(json::JsonDocument document) { document_ = std::move(document); }

json::JsonDocument DocumentEditor::groupsList() const { return objectMember(document_, kItems); }

json::JsonDocument DocumentEditor::groupAt(std::int32_t group) const {
    json::JsonDocument list = groupsList();
    return isPlace(list, group) ? list.getAtW(u"", group) : json::JsonDocument();
}

json::JsonDocument DocumentEditor::itemsListOf(const json::JsonDocument& group) const {
    return objectMember(group, kItems);
}

std::int32_t DocumentEditor::groupCount() const {
    json::JsonDocument list = groupsList();
    return list.isEmpty() ? 0 : list.countOfW();
}

std::int32_t DocumentEditor::itemCount(std::int32_t group) const {
    json::JsonDocument list = itemsListOf(groupAt(group));
    return list.isEmpty() ? 0 : list.countOfW();
}

std::optional<EntryFields> DocumentEditor::groupFields(std::int32_t group) const {
    json::JsonDocument entry = groupAt(group);
    if (entry.isEmpty()) return std::nullopt;
    return fieldsOf(entry);
}

std::optional<EntryFields> DocumentEditor::itemFields(std::int32_t group, std::int32_t item) const {
    json::JsonDocument list = itemsListOf(groupAt(group));
    if (!isPlace(list, item)) return std::nullopt;
    return fieldsOf(list.getAtW(u"", item));
}

bool DocumentEditor::nameTaken(std::int32_t group, std::optional<std::int32_t> item, std::u16string_view name) const {
    const json::JsonDocument list = item ? itemsListOf(groupAt(group)) : groupsList();
    const std::int32_t index = item ? *item : group;
    if (!isPlace(list, index) || list.getAtW(u"", index).keyNameW() == name) return false;
    return hasMemberNamed(list, name);
}

EditResult DocumentEditor::addItem(std::int32_t group, std::int32_t at) {
    return apply([&] {
        json::JsonDocument entry = groupAt(group);
        if (entry.isEmpty()) return EditResult::NoSuchGroup;
        EditResult failure;
        json::JsonDocument list = madeItemsList(entry, failure);
        if (list.isEmpty()) return failure;
        if (at < 0 || at > list.countOfW()) return EditResult::NoSuchItem;
        std::u16string name = freeMemberName(list, kNewItemName);
        return list.insertMemberW(u"", at, name, json::JsonDocument::newObject()) ? EditResult::Done
                                                                                  : EditResult::StorageFailed;
    });
}

EditResult DocumentEditor::addGroup(std::int32_t after) {
    return apply([&] {
        EditResult failure;
        json::JsonDocument list = madeItemsList(document_, failure);
        if (list.isEmpty()) return failure;
        if (after < -1 || after >= list.countOfW()) return EditResult::NoSuchGroup;
        json::JsonDocument group = json::JsonDocument::newObject();
        if (group.isEmpty() || !group.setMemberW(u"", kItems, json::JsonDocument::newObject()))
            return EditResult::StorageFailed;
        std::u16string name = freeMemberName(list, kNewGroupName);
        return list.insertMemberW(u"", after + 1, name, group) ? EditResult::Done : EditResult::StorageFailed;
    });
}

EditResult DocumentEditor::changeEntry(json::JsonDocument& list, std::int32_t index, const EntryFields& fields,
                                       EditResult missing) {
    if (!isPlace(list, index)) return missing;
    json::JsonDocument entry = list.getAtW(u"", index);
    const bool rename = fields.caption != entry.keyNameW();
    if (rename && !isUsableName(fields.caption)) return EditResult::BadName;
    if (rename && hasMemberNamed(list, fields.caption)) return EditResult::NameTaken;
    if (EditResult written = writeFields(entry, fields); written != EditResult::Done) return written;
    return rename ? renameMemberAt(list, index, fields.caption) : EditResult::Done;
}

EditResult DocumentEditor::changeGroup(std::int32_t group, const EntryFields& fields) {
    return apply([&] {
        json::JsonDocument list = groupsList();
        return changeEntry(list, group, fields, EditResult::NoSuchGroup);
    });
}

EditResult DocumentEditor::changeItem(std::int32_t group, std::int32_t item, const EntryFields& fields) {
    return apply([&] {
        json::JsonDocument entry = groupAt(group);
        if (entry.isEmpty()) return EditResult::NoSuchGroup;
        json::JsonDocument list = itemsListOf(entry);
        return changeEntry(list, item, fields, EditResult::NoSuchItem);
    });
}

EditResult DocumentEditor::moveWithin(json::JsonDocument& list, std::int32_t index, MoveDirection direction,
                                      EditResult missing) {
    if (!isPlace(list, index)) return missing;
    return swapWithNext(list, direction == MoveDirection::Up ? index - 1 : index);
}

EditResult DocumentEditor::moveGroup(std::int32_t group, MoveDirection direction) {
    return apply([&] {
        json::JsonDocument list = groupsList();
        return moveWithin(list, group, direction, EditResult::NoSuchGroup);
    });
}

EditResult DocumentEditor::moveItem(std::int32_t group, std::int32_t item, MoveDirection direction) {
    return apply([&] {
        json::JsonDocument entry = groupAt(group);
        if (entry.isEmpty()) return EditResult::NoSuchGroup;
        json::JsonDocument list = itemsListOf(entry);
        return moveWithin(list, item, direction, EditResult::NoSuchItem);
    });
}

EditResult DocumentEditor::removeGroup(std::int32_t group) {
    return apply([&] {
        json::JsonDocument list = groupsList();
        if (!isPlace(list, group)) return EditResult::NoSuchGroup;
        return list.removeKeyW(u"", list.getAtW(u"", group).keyNameW()) ? EditResult::Done : EditResult::StorageFailed;
    });
}

EditResult DocumentEditor::removeItem(std::int32_t group, std::int32_t item) {
    return apply([&] {
        json::JsonDocument entry = groupAt(group);
        if (entry.isEmpty()) return EditResult::NoSuchGroup;
        json::JsonDocument list = itemsListOf(entry);
        if (!isPlace(list, item)) return EditResult::NoSuchItem;
        return list.removeKeyW(u"", list.getAtW(u"", item).keyNameW()) ? EditResult::Done : EditResult::StorageFailed;
    });
}

EditResult DocumentEditor::undo() {
    if (history_.empty()) return EditResult::NothingToUndo;
    if (!restore(history_.back())) return EditResult::StorageFailed;
    history_.pop_back();
    return EditResult::Done;
}

template <typename Step>
EditResult DocumentEditor::apply(Step step) {
    std::u16string before = snapshot();
    EditResult result = step();
    std::u16string after = snapshot();
    if (after == before) return result;
    if (result != EditResult::Done) {
        // Only a step that ran out of storage half way gets here.
        restore(before);
        return result;
    }
    history_.push_back(std::move(before));
    while (history_.size() > undoDepth_) history_.pop_front();
    return result;
}

std::u16string DocumentEditor::snapshot() const { return document_.isEmpty() ? std::u16string() : document_.toTextW(); }

bool DocumentEditor::restore(const std::u16string& text) {
    // Read aside first, so that a text the engine cannot take back leaves the document alone.
    json::JsonDocument check;
    if (presets::parsePresetText(check, text).code != json::JsonParseError::success) return false;
    return presets::parsePresetText(document_, text).code == json::JsonParseError::success;
}

}  // namespace tolvane::editing
