#pragma once
// JsonDocument: the handle on a root value that the rest of the program uses.
// Copying a handle shares the root; only cloneAt copies deeply. Every operation
// that takes or gives text comes as a pair: a W form (UTF-16), which carries every
// character, supplementary ones included, so preset text read as UTF-8 survives
// reading, changing and writing unchanged; and an ANSI form (code page 936 byte
// strings) that converts on the way in and out and otherwise does what its W form
// does. No operation throws: running out of storage gives the same result as a
// path that does not resolve. Reading never fails loudly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_parser.hpp"
#include "core/json/json_value.hpp"
#include "core/json/json_writer.hpp"

namespace tolvane::json {

// Comparison for sortBy: negative, zero or positive, as strcmp.
using JsonCompare = int (*)(const JsonValue& a, const JsonValue& b, void* user);

class JsonDocument {
public:
    // An empty handle (no root).
    JsonDocument() noexcept = default;
    // Shares the other handle's root.
    JsonDocument(const JsonDocument& other) noexcept;
    JsonDocument& operator=(const JsonDocument& other) noexcept;
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    // Releases the root.
    ~JsonDocument();

    // True when the handle has no root.
    bool isEmpty() const noexcept { return root_ == nullptr; }

    // A new empty object becomes the root; the text, when given, is parsed into it.
    bool create() noexcept;
    bool create(std::string_view text, ParseOptions options = {}, ParseOutcome* outcome = nullptr) noexcept;
    bool createW(std::u16string_view text, ParseOptions options = {}, ParseOutcome* outcome = nullptr) noexcept;

    // Releases the root; the handle becomes empty.
    void clearRoot() noexcept;
    // The root itself, no reference added (nullptr for an empty handle).
    JsonValue* rootValue() const noexcept { return root_; }
    // A present value gets a reference and becomes the root; nullptr changes nothing.
    void attachValue(JsonValue* value) noexcept;
    // New handles holding a new value of each kind (empty on exhausted storage).
    static JsonDocument newObject() noexcept;
    static JsonDocument newArray() noexcept;
    static JsonDocument newNull() noexcept;
    static JsonDocument newBool(bool value) noexcept;
    static JsonDocument newTextW(std::u16string_view text) noexcept;
    static JsonDocument newText(std::string_view text) noexcept;
    static JsonDocument newReal(double value) noexcept;
    static JsonDocument newInt64(std::int64_t value) noexcept;

    // Parses into the existing root (made first when the handle is empty); true on success.
    // A view without data (no units at all) reports noInput.
    bool loadTextW(std::u16string_view text, ParseOptions options = {}, ParseOutcome* outcome = nullptr) noexcept;
    bool loadText(std::string_view text, ParseOptions options = {}, ParseOutcome* outcome = nullptr) noexcept;

    // JSON text of the value at the path; "" when it does not resolve.
    std::u16string toTextW(std::u16string_view path = {}, WriteOptions options = {}) const noexcept;
    std::string toText(std::string_view path = {}, WriteOptions options = {}) const noexcept;

    // Kind of the value at the path, JsonKind::missing when it does not resolve.
    JsonKind kindOf(std::string_view path = {}) const noexcept;
    JsonKind kindOfW(std::u16string_view path = {}) const noexcept;
    // A handle sharing the container that holds the value at the path.
    JsonDocument parentOf(std::string_view path = {}) const noexcept;
    JsonDocument parentOfW(std::u16string_view path = {}) const noexcept;
    // Members or elements of the value at the path; 0 for other kinds.
    std::int32_t countOf(std::string_view path = {}) const noexcept;
    std::int32_t countOfW(std::u16string_view path = {}) const noexcept;

    // The root leaves the container holding it and lives on for this handle.
    void detachRoot() noexcept;
    // Removes the member `name` of the object on the made path; false when there is none.
    bool removeKeyW(std::u16string_view path, std::u16string_view name) noexcept;
    bool removeKey(std::string_view path, std::string_view name) noexcept;
    // Removes the element at `index` of the array on the made path; false when there is none.
    bool removeAt(std::string_view path, std::int32_t index) noexcept;
    bool removeAtW(std::u16string_view path, std::int32_t index) noexcept;
    // Empties the value on the made path (containers lose their content, texts their text).
    bool clearValue(std::string_view path = {}) noexcept;
    bool clearValueW(std::u16string_view path = {}) noexcept;
    // Stores a copy of the other root under `name` in the object on the made path.
    bool setMember(std::string_view path, std::string_view name, const JsonDocument& other) noexcept;
    bool setMemberW(std::u16string_view path, std::u16string_view name, const JsonDocument& other) noexcept;

    // A handle sharing member `name` (a plain name, not a path) of the object at the path.
    JsonDocument getObject(std::string_view path, std::string_view name) const noexcept;
    JsonDocument getObjectW(std::u16string_view path, std::u16string_view name) const noexcept;
    // Member name of the value at the path; "" for roots and elements.
    std::u16string keyNameW(std::u16string_view path = {}) const noexcept;
    std::string keyName(std::string_view path = {}) const noexcept;

    // Appends a copy of the other root to the array on the made path.
    bool append(std::string_view path, const JsonDocument& other) noexcept;
    bool appendW(std::u16string_view path, const JsonDocument& other) noexcept;
    // Inserts a copy at `index` (0..count) of the array on the made path.
    bool insertAt(std::string_view path, std::int32_t index, const JsonDocument& other) noexcept;
    bool insertAtW(std::u16string_view path, std::int32_t index, const JsonDocument& other) noexcept;

    // A handle sharing the element (array) or member in member order (object) at `index`.
    JsonDocument getAt(std::string_view path, std::int32_t index) const noexcept;
    JsonDocument getAtW(std::u16string_view path, std::int32_t index) const noexcept;

    // Replaces element `index` of the array on the made path by a copy, padding with nulls.
    bool setAt(std::string_view path, std::int32_t index, const JsonDocument& other) noexcept;
    bool setAtW(std::u16string_view path, std::int32_t index, const JsonDocument& other) noexcept;

    // True when every step of a non-empty path resolves.
    bool hasKeyW(std::u16string_view path) const noexcept;
    bool hasKey(std::string_view path) const noexcept;

    // A handle sharing the value on the made path.
    JsonDocument valueAt(std::string_view path = {}) noexcept;
    JsonDocument valueAtW(std::u16string_view path = {}) noexcept;
    // The value on the made path becomes an empty object/array unless it is one.
    bool makeObject(std::string_view path) noexcept;
    bool makeObjectW(std::u16string_view path) noexcept;
    bool makeArray(std::string_view path) noexcept;
    bool makeArrayW(std::u16string_view path) noexcept;
    // Setters: the value on the made path takes the new kind and value in place.
    bool setText(std::string_view path, std::string_view text) noexcept;
    bool setTextW(std::u16string_view path, std::u16string_view text) noexcept;
    bool setNullW(std::u16string_view path) noexcept;
    bool setNull(std::string_view path) noexcept;
    bool setBoolW(std::u16string_view path, bool value) noexcept;
    bool setBool(std::string_view path, bool value) noexcept;
    bool setRealW(std::u16string_view path, double value) noexcept;
    bool setReal(std::string_view path, double value) noexcept;
    bool setInt64W(std::u16string_view path, std::int64_t value) noexcept;
    bool setInt64(std::string_view path, std::int64_t value) noexcept;
    bool setIntW(std::u16string_view path, std::int32_t value) noexcept;
    bool setInt(std::string_view path, std::int32_t value) noexcept;

    // Typed reading with the engine's conversions between kinds.
    std::string literalOf(std::string_view path = {}) const noexcept;
    std::u16string literalOfW(std::u16string_view path = {}) const noexcept;
    std::string getText(std::string_view path = {}) const noexcept;
    std::u16string getTextW(std::u16string_view path = {}) const noexcept;
    bool getBoolW(std::u16string_view path = {}) const noexcept;
    bool getBool(std::string_view path = {}) const noexcept;
    double getRealW(std::u16string_view path = {}) const noexcept;
    double getReal(std::string_view path = {}) const noexcept;
    std::int64_t getInt64W(std::u16string_view path = {}) const noexcept;
    std::int64_t getInt64(std::string_view path = {}) const noexcept;
    std::int32_t getIntW(std::u16string_view path = {}) const noexcept;
    std::int32_t getInt(std::string_view path = {}) const noexcept;
    // Member names of the object at the path in member order; the list is replaced, and kept when not an object.
    std::int32_t memberNamesW(std::u16string_view path, std::vector<std::u16string>& names) const noexcept;
    std::int32_t memberNames(std::string_view path, std::vector<std::string>& names) const noexcept;
    // Handles sharing each member or element of the container at the path; the list is kept when there are none.
    std::int32_t childrenW(std::u16string_view path, std::vector<JsonDocument>& children) const noexcept;
    std::int32_t children(std::string_view path, std::vector<JsonDocument>& children) const noexcept;
    // A new handle on a deep copy of the value on the made path (numbers get generated text).
    JsonDocument cloneAtW(std::u16string_view path = {}) noexcept;
    JsonDocument cloneAt(std::string_view path = {}) noexcept;

    // Sorts the member order of the object at the path by name.
    bool sortKeysW(std::u16string_view path = {}, bool descending = false, bool ignoreCase = false) noexcept;
    bool sortKeys(std::string_view path = {}, bool descending = false, bool ignoreCase = false) noexcept;
    // Sorts the member order (object) or elements (array) at the path with the caller's comparison;
    // when the comparison throws, the order stays as it was and the result is false.
    bool sortByW(std::u16string_view path, JsonCompare compare, void* user = nullptr) noexcept;
    bool sortBy(std::string_view path, JsonCompare compare, void* user = nullptr) noexcept;
    // Parses the text and merges it into the value on the made path.
    bool mergeTextW(std::u16string_view path, std::u16string_view text, bool decodeUnicode = false,
                    bool addMissing = false) noexcept;
    bool mergeText(std::string_view path, std::string_view text, bool decodeUnicode = false,
                   bool addMissing = false) noexcept;
    // Stores a copy of each member of the other root (an object) into the object on the made path.
    bool mergeObjectW(std::u16string_view path, const JsonDocument& other) noexcept;
    bool mergeObject(std::string_view path, const JsonDocument& other) noexcept;
    // Appends a copy of each element of the other root (an array) to the array on the made path.
    bool appendAllW(std::u16string_view path, const JsonDocument& other) noexcept;
    bool appendAll(std::string_view path, const JsonDocument& other) noexcept;
    // Stores a copy under `name`: an existing member is replaced in place, a new one inserted at `position`.
    bool insertMemberW(std::u16string_view path, std::int32_t position, std::u16string_view name,
                       const JsonDocument& other) noexcept;
    bool insertMember(std::string_view path, std::int32_t position, std::string_view name,
                      const JsonDocument& other) noexcept;

private:
    explicit JsonDocument(JsonValue* adopted) noexcept : root_(adopted) {}
    static JsonDocument sharing(JsonValue* value) noexcept;
    JsonValue* made(std::u16string_view path) noexcept;
    JsonValue* found(std::u16string_view path) const noexcept;
    // Stores a copy of the other root under `name` at `position`, or at the end for kAppend.
    bool storeCopy(std::u16string_view path, std::int32_t position, std::u16string_view name,
                   const JsonDocument& other) noexcept;
    static constexpr std::int32_t kAppend = -1;

    JsonValue* root_ = nullptr;
};

// True when both handles hold deeply equal values (both empty counts as equal).
bool sameContent(const JsonDocument& a, const JsonDocument& b) noexcept;

}  // namespace tolvane::json
