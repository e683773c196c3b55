#include "core/json/json_document.hpp"

#include <utility>

#include "core/json/element_list.hpp"
#include "core/json/json_path.hpp"
#include "core/json/member_table.hpp"

namespace tolvane::json {

namespace {

// Hands a parse's outcome to the caller who asked for it; true on success.
bool reported(ParseOutcome result, ParseOutcome* outcome) noexcept {
    if (outcome != nullptr) *outcome = result;
    return result.code == JsonParseError::success;
}

}  // namespace

JsonDocument::JsonDocument(const JsonDocument& other) noexcept : root_(other.root_) { addRef(root_); }

JsonDocument& JsonDocument::operator=(const JsonDocument& other) noexcept {
    if (this != &other) {
        JsonValue* old = root_;
        root_ = other.root_;
        addRef(root_);
        release(old);
    }
    return *this;
}

JsonDocument::JsonDocument(JsonDocument&& other) noexcept : root_(std::exchange(other.root_, nullptr)) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
    if (this != &other) {
        JsonValue* old = root_;
        root_ = std::exchange(other.root_, nullptr);
        release(old);
    }
    return *this;
}

JsonDocument::~JsonDocument() { release(root_); }

JsonDocument JsonDocument::sharing(JsonValue* value) noexcept {
    addRef(value);
    return JsonDocument(value);
}

JsonValue* JsonDocument::made(std::u16string_view path) noexcept { return resolveWithCreation(root_, path); }

JsonValue* JsonDocument::found(std::u16string_view path) const noexcept { return resolveForReading(root_, path); }

bool JsonDocument::create() noexcept {
    JsonValue* fresh = newValue(JsonKind::object);
    if (fresh == nullptr) return false;
    release(std::exchange(root_, fresh));
    return true;
}

bool JsonDocument::createW(std::u16string_view text, ParseOptions options, ParseOutcome* outcome) noexcept {
    if (!create()) return reported(kStoreFailedOutcome, outcome);
    return reported(parseInto(root_, text, options), outcome);
}

void JsonDocument::clearRoot() noexcept { release(std::exchange(root_, nullptr)); }

void JsonDocument::attachValue(JsonValue* value) noexcept {
    if (value == nullptr) return;
    addRef(value);
    release(std::exchange(root_, value));
}

JsonDocument JsonDocument::newObject() noexcept { return JsonDocument(newValue(JsonKind::object)); }
JsonDocument JsonDocument::newArray() noexcept { return JsonDocument(newValue(JsonKind::array)); }
JsonDocument JsonDocument::newNull() noexcept { return JsonDocument(newNullValue()); }
JsonDocument JsonDocument::newBool(bool value) noexcept { return JsonDocument(newBoolValue(value)); }
JsonDocument JsonDocument::newTextW(std::u16string_view text) noexcept { return JsonDocument(newTextValue(text)); }
JsonDocument JsonDocument::newReal(double value) noexcept { return JsonDocument(newRealValue(value)); }
JsonDocument JsonDocument::newInt64(std::int64_t value) noexcept { return JsonDocument(newIntegerValue(value)); }

bool JsonDocument::loadTextW(std::u16string_view text, ParseOptions options, ParseOutcome* outcome) noexcept {
    if (root_ == nullptr && !create()) return reported(kStoreFailedOutcome, outcome);
    return reported(parseInto(root_, text, options), outcome);
}

std::u16string JsonDocument::toTextW(std::u16string_view path, WriteOptions options) const noexcept {
    const JsonValue* value = found(path);
    if (value == nullptr) return std::u16string();
    try {
        return writeJson(*value, options);
    } catch (...) {
        return std::u16string();
    }
}

void JsonDocument::detachRoot() noexcept {
    if (root_ == nullptr || root_->parent == nullptr) return;
    JsonValue* parent = root_->parent;
    if (parent->kind == JsonKind::object) {
        removeMember(*parent, root_);  // the handle's own reference keeps the value alive
    } else {
        std::int64_t index = listIndexOf(parent->payload.elements, root_);
        if (index >= 0) removeElement(*parent, static_cast<std::uint32_t>(index));
    }
}

bool sameContent(const JsonDocument& a, const JsonDocument& b) noexcept {
    if (a.rootValue() == nullptr || b.rootValue() == nullptr) return a.rootValue() == b.rootValue();
    return deepEqual(*a.rootValue(), *b.rootValue());
}

}  // namespace tolvane::json
