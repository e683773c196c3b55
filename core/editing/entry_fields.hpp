#pragma once
// The members of a group or an item that the editor shows and changes. Every other
// member of the entry is left alone.
#include <string>

#include "core/editing/edit_result.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::editing {

// True for a value that can hold members: an entry, a group's items, a document's root.
bool isObject(const json::JsonDocument& value);

struct EntryFields {
    std::u16string caption;  // the member name, which the bar shows
    std::u16string tip;
    std::u16string icon;
    std::u16string sound;
    std::u16string click;   // action text of a left click
    std::u16string rclick;  // action text of a right click

    bool operator==(const EntryFields&) const = default;
};

// The fields of an entry as the bar reads them; all but the caption are empty when
// the entry is no object.
[[nodiscard]] EntryFields fieldsOf(const json::JsonDocument& entry);

// Writes the fields other than the caption into the entry. A field whose text is what
// fieldsOf reads is not touched, so a value of another kind or form stays as it was;
// an empty field adds no member, and a changed one keeps its member's place.
[[nodiscard]] EditResult writeFields(json::JsonDocument& entry, const EntryFields& fields);

}  // namespace tolvane::editing
