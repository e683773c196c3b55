/*
 * Read-side accessors of JsonDocument: each locates its value with found (cloneAtW with made) and
 * turns it into a kind, a count, a text, a number or a shared sub-document, without throwing.
 * Conversions are lenient: a missing value or an unsuitable kind gives 0, false, an empty text or
 * an empty document rather than an error, and texts are parsed when a number is asked for. Texts
 * leave as fresh copies, and an allocation failure while copying gives the same empty result as a
 * missing value.
 */
#include <cmath>

#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"
#include "core/json/member_table.hpp"
#include "core/json/number_reading.hpp"

namespace tolvane::json {

namespace {

// A double truncated toward zero; out of range and NaN give the x86 "integer indefinite" value.
std::int64_t truncateReal(double real) {
    // The negated test also catches NaN, whose comparisons are all false. Example: -2.9 gives -2,
    // while 1e19 and NaN give INT64_MIN.
    if (!(real > -9223372036854775808.0 && real < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<std::int64_t>(real);
}

// Null gives "" here even though literalView gives "null" for it; containers give "" too.
std::u16string_view textOf(const JsonValue* v) {
    if (v == nullptr) return {};
    switch (v->kind) {
        case JsonKind::real:
        case JsonKind::integer:
        case JsonKind::boolean:
            return literalView(*v);
        case JsonKind::text:
            return v->payload.text.view();
        default:
            return {};
    }
}

// A copy of the units; empty when storage is exhausted.
std::u16string copied(std::u16string_view units) noexcept {
    try {
        return std::u16string(units);
    } catch (...) {
        return std::u16string();
    }
}

std::int64_t int64Of(const JsonValue* v) {
    if (v == nullptr) return 0;
    switch (v->kind) {
        case JsonKind::real:
            return truncateReal(v->payload.real);
        case JsonKind::integer:
            return v->payload.integer;
        case JsonKind::boolean:
            return v->payload.boolean ? 1 : 0;
        case JsonKind::text:
            // Text such as "42" is parsed; what unparsable text yields is up to readInt64.
            return readInt64(v->payload.text.view());
        default:
            return 0;
    }
}

}  // namespace

JsonKind JsonDocument::kindOfW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    return v == nullptr ? JsonKind::missing : v->kind;
}

JsonDocument JsonDocument::parentOfW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    // A value with no parent link, such as one detached from its container, gives an empty
    // document.
    return v == nullptr || v->parent == nullptr ? JsonDocument() : sharing(v->parent);
}

std::int32_t JsonDocument::countOfW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    return v == nullptr ? 0 : static_cast<std::int32_t>(v->count());
}

JsonDocument JsonDocument::getObjectW(std::u16string_view path, std::u16string_view name) const noexcept {
    const JsonValue* v = found(path);
    // name goes to findMember as it is, without being split as a path, so it may contain '.' or
    // '['.
    JsonValue* member = v == nullptr ? nullptr : findMember(*v, name);
    return member == nullptr ? JsonDocument() : sharing(member);
}

std::u16string JsonDocument::keyNameW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    return v == nullptr ? std::u16string() : copied(v->keyName.view());
}

JsonDocument JsonDocument::getAtW(std::u16string_view path, std::int32_t index) const noexcept {
    const JsonValue* v = found(path);
    if (v == nullptr || index < 0) return JsonDocument();
    // childAt also serves objects, so an index on an object picks a member in member order.
    JsonValue* child = v->childAt(static_cast<std::uint32_t>(index));
    return child == nullptr ? JsonDocument() : sharing(child);
}

bool JsonDocument::hasKeyW(std::u16string_view path) const noexcept {
    if (root_ == nullptr) return false;
    try {
        PathSegment first;
        // A path with no steps, such as "" or ".", answers false here, whatever the lookup below
        // would give for it.
        if (!PathCursor(path).next(first)) return false;
    } catch (...) {
        return false;
    }
    return found(path) != nullptr;
}

std::u16string JsonDocument::literalOfW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    return v == nullptr ? std::u16string() : copied(literalView(*v));
}

std::u16string JsonDocument::getTextW(std::u16string_view path) const noexcept { return copied(textOf(found(path))); }

bool JsonDocument::getBoolW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    if (v == nullptr) return false;
    switch (v->kind) {
        case JsonKind::real:
            // Reals within 1e-7 of zero count as false: 5e-8 gives false, 0.5 gives true.
            return std::fabs(v->payload.real) > 1e-7;
        case JsonKind::integer:
            // Only the low 32 bits are tested, so 4294967296 gives false.
            return static_cast<std::uint32_t>(v->payload.integer) != 0;
        case JsonKind::boolean:
            return v->payload.boolean != 0;
        // Texts, null and containers give false, whatever the text says.
        default:
            return false;
    }
}

double JsonDocument::getRealW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    if (v == nullptr) return 0.0;
    switch (v->kind) {
        case JsonKind::real:
            return v->payload.real;
        case JsonKind::integer:
            return static_cast<double>(v->payload.integer);
        case JsonKind::boolean:
            return v->payload.boolean ? 1.0 : 0.0;
        case JsonKind::text:
            return readDecimal(v->payload.text.view());
        default:
            return 0.0;
    }
}

std::int64_t JsonDocument::getInt64W(std::u16string_view path) const noexcept { return int64Of(found(path)); }

std::int32_t JsonDocument::getIntW(std::u16string_view path) const noexcept {
    const JsonValue* v = found(path);
    // Texts are parsed straight to 32 bits. Every other kind keeps the low 32 bits of its 64-bit
    // value, so 4294967297 gives 1, a real 3e9 gives -1294967296 and NaN gives 0.
    if (v != nullptr && v->kind == JsonKind::text) return readInt32(v->payload.text.view());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(int64Of(v))));
}

std::int32_t JsonDocument::memberNamesW(std::u16string_view path, std::vector<std::u16string>& names) const noexcept {
    const JsonValue* v = found(path);
    // Names are gathered in a local vector and moved out only when complete, so names stays
    // untouched on failure or when the value is not an object; an empty object clears it.
    if (v == nullptr || v->kind != JsonKind::object) return 0;
    try {
        std::vector<std::u16string> result;
        result.reserve(v->count());
        for (std::uint32_t i = 0; i < v->count(); ++i) result.emplace_back(v->childAt(i)->keyName.view());
        names = std::move(result);
    } catch (...) {
        return 0;
    }
    return static_cast<std::int32_t>(names.size());
}

std::int32_t JsonDocument::childrenW(std::u16string_view path, std::vector<JsonDocument>& children) const noexcept {
    const JsonValue* v = found(path);
    // Any container works here. An empty one or a scalar returns 0 and leaves children untouched,
    // whereas memberNamesW clears its vector for an empty object.
    if (v == nullptr || v->count() == 0) return 0;
    try {
        std::vector<JsonDocument> result;
        result.reserve(v->count());
        for (std::uint32_t i = 0; i < v->count(); ++i) result.push_back(sharing(v->childAt(i)));
        children = std::move(result);
    } catch (...) {
        return 0;
    }
    return static_cast<std::int32_t>(children.size());
}

JsonDocument JsonDocument::cloneAtW(std::u16string_view path) noexcept {
    // The copy is detached from this document, and its numbers get regenerated literal text.
    const JsonValue* v = made(path);
    return v == nullptr ? JsonDocument() : JsonDocument(deepCopy(*v));
}

}  // namespace tolvane::json
