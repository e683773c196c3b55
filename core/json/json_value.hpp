#pragma once
// The value model of the document engine: reference-counted values of seven
// kinds; objects keep a hashed member table plus the member order, arrays an
// element list. Every operation here is iterative, so nesting depth is bounded
// only by memory.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::json {

// The kind code of a value; `missing` is reported where no value was found and is never stored.
enum class JsonKind : std::int32_t {
    missing = -1,
    null = 0,
    real = 1,
    integer = 2,
    boolean = 3,
    text = 4,
    array = 5,
    object = 6
};

struct JsonValue;

// Owned, zero-terminated UTF-16 storage; an empty one holds no storage at all.
struct Units {
    char16_t* data = nullptr;
    std::uint32_t length = 0;

    std::u16string_view view() const { return data ? std::u16string_view(data, length) : std::u16string_view(); }
};

// Elements of an array, or the member order of an object. Capacity 8, then 2 x capacity + 1.
struct ElementList {
    std::uint32_t count = 0;
    std::uint32_t capacity = 8;
    JsonValue** items = nullptr;  // allocated on the first insert
};

// Payload of an object: hash chains for lookup, `order` for every listing.
struct MemberTable {
    JsonValue** buckets = nullptr;
    std::uint32_t bucketCount = 0;
    std::uint32_t memberCount = 0;
    std::uint32_t growThreshold = 0;
    float loadFactor = 0.75f;
    ElementList order;  // holds no references of its own
};

// One value. The containing object owns `keyName`; `parent` is not a counted reference.
struct JsonValue {
    std::atomic<std::int32_t> refCount{1};
    std::uint32_t keyHash = 0;
    Units keyName;
    union Payload {
        double real;
        std::int64_t integer;
        std::int32_t boolean;
        Units text;
        ElementList elements;
        MemberTable* members;
        Payload() : integer(0) {}
    } payload;
    JsonValue* nextInBucket = nullptr;
    JsonKind kind = JsonKind::null;
    JsonValue* parent = nullptr;
    Units literalText;  // numbers only: the text they were read from or generated with

    JsonValue() = default;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    // Number of members (object) or elements (array); 0 for other kinds.
    std::uint32_t count() const;
    // Element (array) or member in member order (object) at `index`; nullptr when out of range.
    JsonValue* childAt(std::uint32_t index) const;
    // The text of a text value ("" when emptied or of another kind).
    std::u16string_view textView() const {
        return kind == JsonKind::text ? payload.text.view() : std::u16string_view();
    }
    bool isContainer() const { return kind == JsonKind::array || kind == JsonKind::object; }
};

// A new value of `kind` with an empty payload and reference count 1; nullptr when storage is exhausted.
JsonValue* newValue(JsonKind kind) noexcept;
// New scalar values; each returns nullptr when storage is exhausted.
JsonValue* newNullValue() noexcept;
JsonValue* newBoolValue(bool value) noexcept;
JsonValue* newIntegerValue(std::int64_t value) noexcept;
JsonValue* newRealValue(double value) noexcept;
JsonValue* newTextValue(std::u16string_view text) noexcept;
JsonValue* newTextValueExact(std::u16string_view text) noexcept;  // text known to hold no zero unit

// Adds one reference.
void addRef(JsonValue* value) noexcept;
// Drops one reference; at zero the value leaves its container and is freed with
// everything only it kept alive (no recursion, whatever the depth).
void release(JsonValue* value) noexcept;
// Frees what the payload owns (text, members, elements) and the literal text; the kind stays.
void clearPayload(JsonValue& value) noexcept;
// Empties a value in place: containers keep their (empty) table or list, texts become "", others zero.
void emptyValue(JsonValue& value) noexcept;
// Clears the payload and makes the value an empty object or array.
void becomeContainer(JsonValue& value, JsonKind kind) noexcept;
// Clears the payload and sets a scalar; false when storage is exhausted (the value is then null).
bool assignInteger(JsonValue& value, std::int64_t integer) noexcept;
bool assignReal(JsonValue& value, double real) noexcept;
bool assignBool(JsonValue& value, bool flag) noexcept;
bool assignNull(JsonValue& value) noexcept;
bool assignText(JsonValue& value, std::u16string_view text) noexcept;

// Copies text into owned storage (up to its first zero unit); false when storage is exhausted.
bool assignUnits(Units& units, std::u16string_view text) noexcept;
// As assignUnits for text known to hold no zero unit.
bool copyUnits(Units& units, std::u16string_view text) noexcept;
// Frees owned storage.
void freeUnits(Units& units) noexcept;
// `text` up to its first zero unit: the engine's texts and names never hold one.
std::u16string_view untilZero(std::u16string_view text) noexcept;

// The text a number gets when it is set or copied by value: decimal for integers,
// "%.13g" for reals (infinities and NaN as texts that read back).
std::u16string generatedNumberText(const JsonValue& value);

// The literal text of a value: a number's text, "null", "true" or "false"; "" for other kinds.
std::u16string_view literalView(const JsonValue& value) noexcept;

// Deep copy: numbers get freshly generated text; nullptr when storage is exhausted.
JsonValue* deepCopy(const JsonValue& source) noexcept;
// Same kinds, numbers of equal value, equal texts, names and order, at every depth.
bool deepEqual(const JsonValue& a, const JsonValue& b) noexcept;

}  // namespace tolvane::json
