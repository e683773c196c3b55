#include "core/json/element_list.hpp"

#include <cstring>

#include "core/json/pool.hpp"

namespace tolvane::json {

namespace {
constexpr std::uint32_t kMaxCapacity = 0x3FFFFFFF / sizeof(JsonValue*);
}

bool listInsert(ElementList& list, std::uint32_t index, JsonValue* value) noexcept {
    if (index > list.count) return false;
    if (list.items == nullptr || list.count >= list.capacity) {
        std::uint32_t capacity = list.capacity;
        if (list.items != nullptr) {
            if (capacity > (kMaxCapacity - 1) / 2) return false;
            capacity = 2 * capacity + 1;
        }
        auto* items = static_cast<JsonValue**>(detail::allocateBlock(capacity * sizeof(JsonValue*)));
        if (items == nullptr) return false;
        if (list.items != nullptr) {
            std::memcpy(items, list.items, list.count * sizeof(JsonValue*));
            detail::freeBlock(list.items, list.capacity * sizeof(JsonValue*));
        }
        list.items = items;
        list.capacity = capacity;
    }
    if (index < list.count) {
        std::memmove(list.items + index + 1, list.items + index, (list.count - index) * sizeof(JsonValue*));
    }
    list.items[index] = value;
    ++list.count;
    return true;
}

void listRemoveAt(ElementList& list, std::uint32_t index) noexcept {
    if (index >= list.count) return;
    std::memmove(list.items + index, list.items + index + 1, (list.count - index - 1) * sizeof(JsonValue*));
    --list.count;
}

std::int64_t listIndexOf(const ElementList& list, const JsonValue* value) noexcept {
    for (std::uint32_t i = 0; i < list.count; ++i) {
        if (list.items[i] == value) return i;
    }
    return -1;
}

void listFree(ElementList& list) noexcept {
    if (list.items != nullptr) detail::freeBlock(list.items, list.capacity * sizeof(JsonValue*));
    list = ElementList{};
}

bool appendElement(JsonValue& array, JsonValue* value) noexcept {
    return insertElement(array, array.payload.elements.count, value);
}

bool insertElement(JsonValue& array, std::uint32_t index, JsonValue* value) noexcept {
    if (!listInsert(array.payload.elements, index, value)) {
        release(value);
        return false;
    }
    value->parent = &array;
    return true;
}

void replaceElement(JsonValue& array, std::uint32_t index, JsonValue* value) noexcept {
    JsonValue* old = array.payload.elements.items[index];
    array.payload.elements.items[index] = value;
    value->parent = &array;
    old->parent = nullptr;
    release(old);
}

void removeElement(JsonValue& array, std::uint32_t index) noexcept {
    JsonValue* old = array.payload.elements.items[index];
    listRemoveAt(array.payload.elements, index);
    old->parent = nullptr;
    release(old);
}

}  // namespace tolvane::json
