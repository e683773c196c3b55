#include "core/editing/entry_fields.hpp"

#include <string_view>

namespace tolvane::editing {
namespace {

struct FieldMember {
    std::u16string_view name;
    std::u16string EntryFields::*field;
};

constexpr FieldMember kFieldMembers[] = {
    {u"tip", &EntryFields::tip},     {u"icon", &EntryFields::icon},     {u"sound", &EntryFields::sound},
    {u"click", &EntryFields::click}, {u"rclick", &EntryFields::rclick},
};

}  // namespace

bool isObject(const json::JsonDocument& entry) { return !entry.isEmpty() && entry.kindOfW() == json::JsonKind::object; }

EntryFields fieldsOf(const json::JsonDocument& entry) {
    EntryFields fields;
    if (entry.isEmpty()) return fields;
    fields.caption = entry.keyNameW();
    if (!isObject(entry)) return fields;
    for (const auto& member : kFieldMembers) fields.*member.field = entry.getTextW(member.name);
    return fields;
}

EditResult writeFields(json::JsonDocument& entry, const EntryFields& fields) {
    EntryFields current = fieldsOf(entry);
    bool changes = false;
    for (const auto& member : kFieldMembers) changes = changes || current.*member.field != fields.*member.field;
    if (!changes) return EditResult::Done;
    if (!isObject(entry)) return EditResult::NotAnObject;
    for (const auto& member : kFieldMembers) {
        const std::u16string& wanted = fields.*member.field;
        if (wanted == current.*member.field) continue;
        if (wanted.empty() && !entry.hasKeyW(member.name)) continue;
        if (!entry.setTextW(member.name, wanted)) return EditResult::StorageFailed;
    }
    return EditResult::Done;
}

}  // namespace tolvane::editing
