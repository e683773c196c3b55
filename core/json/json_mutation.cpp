#include <algorithm>
#include <vector>

#include "core/json/element_list.hpp"
#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"
#include "core/json/member_table.hpp"

namespace tolvane::json {

namespace {

void ensureKind(JsonValue& v, JsonKind kind) {
    if (v.kind != kind) becomeContainer(v, kind);
}

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
bool isUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Alphabetical as lstrcmpW orders Latin names: letters compare without case first,
// and on a tie lower case comes before upper case; other units by their value.
int compareNames(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = foldCase(a[i]), y = foldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    if (ignoreCase) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return isUpper(a[i]) ? 1 : -1;
    }
    return 0;
}

ElementList* sortableList(JsonValue* v) {
    if (v == nullptr) return nullptr;
    if (v->kind == JsonKind::array) return &v->payload.elements;
    if (v->kind == JsonKind::object) return v->payload.members ? &v->payload.members->order : nullptr;
    return nullptr;
}

// Merges `source` into `target` member by member at every depth; any other value
// replaces a member whole. The root and array elements are never replaced.
bool merge(JsonValue& target, const JsonValue& source, bool addMissing) {
    auto replaceWhole = [](JsonValue& t, const JsonValue& s) {
        if (t.parent == nullptr || t.parent->kind != JsonKind::object || t.keyName.length == 0) return false;
        JsonValue* copy = deepCopy(s);
        if (copy == nullptr) return false;
        replaceMember(*t.parent, &t, copy);
        return true;
    };
    if (target.kind != JsonKind::object || source.kind != JsonKind::object) return replaceWhole(target, source);
    struct Frame {
        JsonValue* target;
        const JsonValue* source;
        std::uint32_t next;
        bool any;
    };
    std::vector<Frame> stack;
    stack.push_back({&target, &source, 0, false});
    while (true) {
        Frame& frame = stack.back();
        if (frame.next >= frame.source->count()) {
            bool any = frame.any;
            stack.pop_back();
            if (!any) return false;  // an empty or wholly skipped source fails the merge
            if (stack.empty()) return true;
            stack.back().any = true;
            continue;
        }
        const JsonValue* member = frame.source->childAt(frame.next++);
        JsonValue* existing = findMember(*frame.target, member->keyName.view());
        if (existing != nullptr) {
            if (existing->kind == JsonKind::object && member->kind == JsonKind::object) {
                stack.push_back({existing, member, 0, false});
                continue;
            }
            if (!replaceWhole(*existing, *member)) return false;
            frame.any = true;
        } else if (addMissing) {
            JsonValue* copy = deepCopy(*member);
            if (copy == nullptr || !storeMember(*frame.target, member->keyName.view(), copy)) return false;
            frame.any = true;
        }
    }
}

}  // namespace

bool JsonDocument::removeKeyW(std::u16string_view path, std::u16string_view name) noexcept {
    JsonValue* v = made(path);
    JsonValue* member = v == nullptr ? nullptr : findMember(*v, name);
    if (member == nullptr) return false;
    removeMember(*v, member);
    return true;
}

bool JsonDocument::removeAtW(std::u16string_view path, std::int32_t index) noexcept {
    JsonValue* v = made(path);
    if (v == nullptr || v->kind != JsonKind::array || index < 0 ||
        static_cast<std::uint32_t>(index) >= v->payload.elements.count) {
        return false;
    }
    removeElement(*v, static_cast<std::uint32_t>(index));
    return true;
}

bool JsonDocument::clearValueW(std::u16string_view path) noexcept {
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    emptyValue(*v);
    return true;
}

bool JsonDocument::setMemberW(std::u16string_view path, std::u16string_view name, const JsonDocument& other) noexcept {
    return storeCopy(path, kAppend, name, other);
}

bool JsonDocument::insertMemberW(std::u16string_view path, std::int32_t position, std::u16string_view name,
                                 const JsonDocument& other) noexcept {
    if (position < 0) return false;
    return storeCopy(path, position, name, other);
}

bool JsonDocument::storeCopy(std::u16string_view path, std::int32_t position, std::u16string_view name,
                             const JsonDocument& other) noexcept {
    name = untilZero(name);
    // An empty name could never be read back from the written text, so it is refused.
    if (other.root_ == nullptr || name.empty()) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::object);
    bool exists = findMember(*v, name) != nullptr;
    if (!exists && position != kAppend && static_cast<std::uint32_t>(position) > v->count()) return false;
    JsonValue* copy = deepCopy(*other.root_);
    if (copy == nullptr) return false;
    return storeMember(*v, name, copy, exists || position == kAppend ? -1 : position);
}

bool JsonDocument::appendW(std::u16string_view path, const JsonDocument& other) noexcept {
    if (other.root_ == nullptr) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::array);
    JsonValue* copy = deepCopy(*other.root_);
    return copy != nullptr && appendElement(*v, copy);
}

bool JsonDocument::insertAtW(std::u16string_view path, std::int32_t index, const JsonDocument& other) noexcept {
    if (other.root_ == nullptr) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::array);
    if (index < 0 || static_cast<std::uint32_t>(index) > v->payload.elements.count) return false;
    JsonValue* copy = deepCopy(*other.root_);
    return copy != nullptr && insertElement(*v, static_cast<std::uint32_t>(index), copy);
}

bool JsonDocument::setAtW(std::u16string_view path, std::int32_t index, const JsonDocument& other) noexcept {
    if (other.root_ == nullptr) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::array);
    if (index < 0 || index > kMaxCreatedIndex) return false;
    JsonValue* copy = deepCopy(*other.root_);
    if (copy == nullptr) return false;
    auto k = static_cast<std::uint32_t>(index);
    if (k < v->payload.elements.count) {
        replaceElement(*v, k, copy);
        return true;
    }
    while (v->payload.elements.count < k) {
        JsonValue* filler = newNullValue();
        if (filler == nullptr || !appendElement(*v, filler)) {
            release(copy);
            return false;
        }
    }
    return appendElement(*v, copy);
}

JsonDocument JsonDocument::valueAtW(std::u16string_view path) noexcept {
    JsonValue* v = made(path);
    return v == nullptr ? JsonDocument() : sharing(v);
}

bool JsonDocument::makeObjectW(std::u16string_view path) noexcept {
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::object);
    return true;
}

bool JsonDocument::makeArrayW(std::u16string_view path) noexcept {
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::array);
    return true;
}

bool JsonDocument::setTextW(std::u16string_view path, std::u16string_view text) noexcept {
    JsonValue* v = made(path);
    return v != nullptr && assignText(*v, text);
}

bool JsonDocument::setNullW(std::u16string_view path) noexcept {
    JsonValue* v = made(path);
    return v != nullptr && assignNull(*v);
}

bool JsonDocument::setBoolW(std::u16string_view path, bool value) noexcept {
    JsonValue* v = made(path);
    return v != nullptr && assignBool(*v, value);
}

bool JsonDocument::setRealW(std::u16string_view path, double value) noexcept {
    JsonValue* v = made(path);
    return v != nullptr && assignReal(*v, value);
}

bool JsonDocument::setInt64W(std::u16string_view path, std::int64_t value) noexcept {
    JsonValue* v = made(path);
    return v != nullptr && assignInteger(*v, value);
}

bool JsonDocument::setIntW(std::u16string_view path, std::int32_t value) noexcept { return setInt64W(path, value); }

bool JsonDocument::sortKeysW(std::u16string_view path, bool descending, bool ignoreCase) noexcept {
    JsonValue* v = found(path);
    if (v == nullptr || v->kind != JsonKind::object) return false;
    ElementList* list = sortableList(v);
    if (list == nullptr) return true;
    try {
        std::stable_sort(list->items, list->items + list->count, [&](const JsonValue* a, const JsonValue* b) {
            int c = compareNames(a->keyName.view(), b->keyName.view(), ignoreCase);
            return descending ? c > 0 : c < 0;
        });
    } catch (...) {
        return false;
    }
    return true;
}

bool JsonDocument::sortByW(std::u16string_view path, JsonCompare compare, void* user) noexcept {
    JsonValue* v = found(path);
    if (v == nullptr || compare == nullptr || !v->isContainer()) return false;
    ElementList* list = sortableList(v);
    if (list == nullptr) return true;
    try {
        // Sorted aside: a comparison that throws must not leave the list half merged.
        std::vector<JsonValue*> sorted(list->items, list->items + list->count);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const JsonValue* a, const JsonValue* b) { return compare(*a, *b, user) < 0; });
        std::copy(sorted.begin(), sorted.end(), list->items);
    } catch (...) {
        return false;
    }
    return true;
}

bool JsonDocument::mergeTextW(std::u16string_view path, std::u16string_view text, bool decodeUnicode,
                              bool addMissing) noexcept {
    JsonValue* target = made(path);
    if (target == nullptr) return false;
    JsonValue* parsed = newValue(JsonKind::object);
    if (parsed == nullptr) return false;
    bool result = false;
    if (parseInto(parsed, text, ParseOptions{decodeUnicode, false}).code == JsonParseError::success) {
        try {
            result = merge(*target, *parsed, addMissing);
        } catch (...) {
            result = false;
        }
    }
    release(parsed);
    return result;
}

bool JsonDocument::mergeObjectW(std::u16string_view path, const JsonDocument& other) noexcept {
    if (other.root_ == nullptr || other.root_->kind != JsonKind::object) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::object);
    JsonValue* source = deepCopy(*other.root_);  // a snapshot: the source may lie inside the target
    if (source == nullptr) return false;
    bool ok = true;
    for (std::uint32_t i = 0; ok && i < source->count(); ++i) {
        const JsonValue* member = source->childAt(i);
        JsonValue* copy = deepCopy(*member);
        ok = copy != nullptr && storeMember(*v, member->keyName.view(), copy);
    }
    release(source);
    return ok;
}

bool JsonDocument::appendAllW(std::u16string_view path, const JsonDocument& other) noexcept {
    if (other.root_ == nullptr || other.root_->kind != JsonKind::array) return false;
    JsonValue* v = made(path);
    if (v == nullptr) return false;
    ensureKind(*v, JsonKind::array);
    JsonValue* source = deepCopy(*other.root_);  // a snapshot: appending to itself must end
    if (source == nullptr) return false;
    bool ok = true;
    for (std::uint32_t i = 0; ok && i < source->count(); ++i) {
        JsonValue* copy = deepCopy(*source->childAt(i));
        ok = copy != nullptr && appendElement(*v, copy);
    }
    release(source);
    return ok;
}

}  // namespace tolvane::json
