#pragma once
// Element lists: arrays' elements and objects' member order.
#include <cstdint>

#include "core/json/json_value.hpp"

namespace tolvane::json {

// Inserts at `index` (0..count); false when storage is exhausted. Takes no reference.
bool listInsert(ElementList& list, std::uint32_t index, JsonValue* value) noexcept;
// Appends; false when storage is exhausted. Takes no reference.
inline bool listAppend(ElementList& list, JsonValue* value) noexcept { return listInsert(list, list.count, value); }
// Removes the entry at `index`; later entries move up. Releases nothing.
void listRemoveAt(ElementList& list, std::uint32_t index) noexcept;
// Position of `value` in the list, or -1.
std::int64_t listIndexOf(const ElementList& list, const JsonValue* value) noexcept;
// Frees the item storage and resets the list to its first state.
void listFree(ElementList& list) noexcept;

// Appends `value` to an array, handing over its reference; on failure the value is released.
bool appendElement(JsonValue& array, JsonValue* value) noexcept;
// Inserts into an array at `index` (0..count), handing over the reference; on failure it is released.
bool insertElement(JsonValue& array, std::uint32_t index, JsonValue* value) noexcept;
// Replaces the element at `index` (which must exist); the old one leaves and is released.
void replaceElement(JsonValue& array, std::uint32_t index, JsonValue* value) noexcept;
// Takes the element at `index` out of the array and releases the array's reference.
void removeElement(JsonValue& array, std::uint32_t index) noexcept;

}  // namespace tolvane::json
