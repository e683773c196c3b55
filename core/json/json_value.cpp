/*
 * Manages the lifetime and mutation of values: blocks come from the pool, reference counts decide
 * when a value dies, and a dead value is freed together with every child that only it kept alive.
 * Freeing never recurses: dropChildren threads doomed children through nextInBucket into a list
 * that destroyDead drains, and each drained value pushes its own doomed children. Kind changes go
 * through clearPayload, which empties the old payload before the union is set up for the new kind.
 * deepCopy and deepEqual walk trees with explicit stacks of frames, so depth costs heap rather
 * than call stack.
 */
#include "core/json/json_value.hpp"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "core/json/element_list.hpp"
#include "core/json/member_table.hpp"
#include "core/json/pool.hpp"
#include "core/json/unit_scan.hpp"
#include "core/text/number_format.hpp"

namespace tolvane::json {
namespace {

using detail::allocateBlock;
using detail::freeBlock;

// Detaches every child of a container; children whose last reference that was
// are linked into `dead` through nextInBucket, to be freed by the caller's loop.
void dropChildren(JsonValue& value, JsonValue*& dead) noexcept {
    // A dying child joins the dead list, whose link reuses nextInBucket. A surviving child loses
    // its parent, so a later release of it frees it directly instead of removing it from a
    // container.
    auto detach = [&dead](JsonValue* child) {
        // A count of 1 is the container's own reference: nobody else can add one, so no atomic step is needed.
        if (child->refCount.load(std::memory_order_acquire) == 1 ||
            child->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            child->nextInBucket = dead;
            dead = child;
        } else {
            child->parent = nullptr;  // a handle keeps it, detached
            child->nextInBucket = nullptr;
        }
    };
    if (value.kind == JsonKind::array) {
        ElementList& list = value.payload.elements;
        // The items storage stays allocated; only the count is reset.
        for (std::uint32_t i = 0; i < list.count; ++i) detach(list.items[i]);
        list.count = 0;
    } else if (value.kind == JsonKind::object && value.payload.members != nullptr) {
        MemberTable& table = *value.payload.members;
        for (std::uint32_t i = 0; i < table.order.count; ++i) {
            JsonValue* member = table.order.items[i];
            // Names are freed before detaching, so a member kept alive by a handle survives with
            // no name and no hash.
            freeUnits(member->keyName);
            member->keyHash = 0;
            detach(member);
        }
        table.order.count = 0;
        table.memberCount = 0;
        // Buckets are emptied, but the table and its order list keep their storage.
        for (std::uint32_t b = 0; b < table.bucketCount; ++b) table.buckets[b] = nullptr;
    }
}

// Frees the storage a payload owns (after its children were dropped) and the literal text.
void freeOwned(JsonValue& value) noexcept {
    if (value.kind == JsonKind::array) {
        // Children must already be dropped: only the storage holding their pointers is freed here.
        listFree(value.payload.elements);
    } else if (value.kind == JsonKind::object) {
        freeMemberTable(value.payload.members);
        value.payload.members = nullptr;
    } else if (value.kind == JsonKind::text) {
        freeUnits(value.payload.text);
    }
    freeUnits(value.literalText);
}

void destroyDead(JsonValue* dead) noexcept {
    while (dead != nullptr) {
        // The next link is taken before dropChildren because dropChildren pushes this value's
        // doomed children onto the same list. Example: for a chain where a holds b and b holds c,
        // freeing a pushes b, freeing b pushes c, and the loop ends after c.
        JsonValue* value = dead;
        dead = value->nextInBucket;
        dropChildren(*value, dead);
        freeOwned(*value);
        freeUnits(value->keyName);
        // The value was constructed in place in a pool block, so it is destroyed explicitly and
        // the block is returned with the same size.
        value->~JsonValue();
        freeBlock(value, sizeof(JsonValue));
    }
}

// Gives a number whose payload is set its generated literal text.
bool setGeneratedLiteral(JsonValue& value) noexcept {
    try {
        return assignUnits(value.literalText, generatedNumberText(value));
    } catch (...) {
        return false;
    }
}

}  // namespace

std::u16string_view untilZero(std::u16string_view text) noexcept {
    return text.substr(0, detail::findZero(text.data(), text.size()));
}

bool assignUnits(Units& units, std::u16string_view text) noexcept { return copyUnits(units, untilZero(text)); }

bool copyUnits(Units& units, std::u16string_view text) noexcept {
    // The old storage is freed first, so text must not view the storage of units itself;
    // assignText copies into a fresh Units for that reason.
    freeUnits(units);
    if (text.empty()) return true;
    // One extra unit holds the terminating zero. freeUnits recomputes the block size from length,
    // so length must match what was allocated.
    auto* data = static_cast<char16_t*>(allocateBlock((text.size() + 1) * sizeof(char16_t)));
    if (data == nullptr) return false;
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    data[text.size()] = 0;
    units.data = data;
    units.length = static_cast<std::uint32_t>(text.size());
    return true;
}

void freeUnits(Units& units) noexcept {
    if (units.data != nullptr) freeBlock(units.data, (units.length + std::size_t{1}) * sizeof(char16_t));
    units.data = nullptr;
    units.length = 0;
}

std::uint32_t JsonValue::count() const {
    if (kind == JsonKind::array) return payload.elements.count;
    // An object gets its member table lazily; without one it counts 0.
    if (kind == JsonKind::object && payload.members != nullptr) return payload.members->order.count;
    return 0;
}

JsonValue* JsonValue::childAt(std::uint32_t index) const {
    if (index >= count()) return nullptr;
    // Objects index by member order, not by hash bucket.
    return kind == JsonKind::array ? payload.elements.items[index] : payload.members->order.items[index];
}

std::u16string generatedNumberText(const JsonValue& value) {
    if (value.kind == JsonKind::integer) {
        // 24 units hold the 19 digits of the largest magnitude plus a sign. The magnitude is
        // negated as unsigned, so INT64_MIN yields 9223372036854775808 without overflow.
        char16_t buffer[24];
        char16_t* p = buffer + 24;
        const std::int64_t integer = value.payload.integer;
        std::uint64_t magnitude =
            integer < 0 ? 0 - static_cast<std::uint64_t>(integer) : static_cast<std::uint64_t>(integer);
        do {
            *--p = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (integer < 0) *--p = u'-';
        return std::u16string(p, buffer + 24);
    }
    // "inf" and "nan" would not read back; infinity keeps its value as a text that overflows again.
    const double real = value.payload.real;
    if (std::isnan(real)) return u"null";
    if (std::isinf(real)) return real > 0 ? u"1e999" : u"-1e999";
    const std::string ascii = text::formatG13(real);
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string_view literalView(const JsonValue& value) noexcept {
    switch (value.kind) {
        case JsonKind::null:
            return u"null";
        case JsonKind::boolean:
            return value.payload.boolean ? u"true" : u"false";
        case JsonKind::real:
        case JsonKind::integer:
            // A number whose literal text was freed, as emptyValue does, gives "".
            return value.literalText.view();
        default:
            return {};
    }
}

JsonValue* newValue(JsonKind kind) noexcept {
    void* block = allocateBlock(sizeof(JsonValue));
    if (block == nullptr) return nullptr;
    // The constructor leaves payload holding integer 0. Array and text payloads then get their own
    // member constructed in place, and an object starts with no member table.
    auto* value = new (block) JsonValue;
    value->kind = kind;
    if (kind == JsonKind::array) new (&value->payload.elements) ElementList;
    if (kind == JsonKind::text) new (&value->payload.text) Units;
    if (kind == JsonKind::object) value->payload.members = nullptr;
    return value;
}

JsonValue* newNullValue() noexcept { return newValue(JsonKind::null); }

JsonValue* newBoolValue(bool flag) noexcept {
    JsonValue* value = newValue(JsonKind::boolean);
    if (value != nullptr) value->payload.boolean = flag ? 1 : 0;
    return value;
}

JsonValue* newIntegerValue(std::int64_t integer) noexcept {
    JsonValue* value = newValue(JsonKind::integer);
    if (value == nullptr) return nullptr;
    value->payload.integer = integer;
    // On failure, release frees the half-made value, because its count is 1 and it has no parent.
    if (!setGeneratedLiteral(*value)) {
        release(value);
        return nullptr;
    }
    return value;
}

JsonValue* newRealValue(double real) noexcept {
    JsonValue* value = newValue(JsonKind::real);
    if (value == nullptr) return nullptr;
    value->payload.real = real;
    if (!setGeneratedLiteral(*value)) {
        release(value);
        return nullptr;
    }
    return value;
}

// The text is cut at its first zero unit, as for every engine text.
JsonValue* newTextValue(std::u16string_view text) noexcept { return newTextValueExact(untilZero(text)); }

JsonValue* newTextValueExact(std::u16string_view text) noexcept {
    JsonValue* value = newValue(JsonKind::text);
    if (value == nullptr) return nullptr;
    if (!copyUnits(value->payload.text, text)) {
        release(value);
        return nullptr;
    }
    return value;
}

void addRef(JsonValue* value) noexcept {
    // Relaxed ordering suffices because the caller already holds a reference, so the value cannot
    // die meanwhile.
    if (value != nullptr) value->refCount.fetch_add(1, std::memory_order_relaxed);
}

void release(JsonValue* value) noexcept {
    if (value == nullptr) return;
    // A count of 1 belongs to the caller alone, so the decrement is skipped. Otherwise fetch_sub
    // decides, and any earlier count other than 1 means other references remain.
    if (value->refCount.load(std::memory_order_acquire) != 1 &&
        value->refCount.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    if (value->parent != nullptr) {
        // Only reachable when a container's own reference is dropped elsewhere; keep the container consistent.
        value->refCount.store(1);
        // The container's own reference is restored, and removing the value is left to
        // removeMember or removeElement.
        JsonValue* parent = value->parent;
        if (parent->kind == JsonKind::object) {
            removeMember(*parent, value);
        } else {
            std::int64_t index = listIndexOf(parent->payload.elements, value);
            if (index >= 0) removeElement(*parent, static_cast<std::uint32_t>(index));
        }
        return;
    }
    // The value becomes a dead list of one, freed with everything only it kept alive.
    value->nextInBucket = nullptr;
    destroyDead(value);
}

void clearPayload(JsonValue& value) noexcept {
    JsonValue* dead = nullptr;
    dropChildren(value, dead);
    freeOwned(value);
    // The union is reset to an empty payload of the same kind; other kinds, objects included, go
    // back to the integer member at 0.
    if (value.kind == JsonKind::array) {
        new (&value.payload.elements) ElementList;
    } else if (value.kind == JsonKind::text) {
        new (&value.payload.text) Units;
    } else {
        value.payload.integer = 0;
    }
    // Dead children are freed only after this value is consistent again.
    destroyDead(dead);
}

void emptyValue(JsonValue& value) noexcept {
    JsonValue* dead = nullptr;
    // Unlike clearPayload, this keeps the container's list or table storage; only the children go.
    if (value.isContainer()) {
        dropChildren(value, dead);
    } else if (value.kind == JsonKind::text) {
        freeUnits(value.payload.text);
    } else {
        value.payload.integer = 0;
    }
    // Numbers lose their literal text, so literalView gives "" for them afterwards.
    freeUnits(value.literalText);
    destroyDead(dead);
}

void becomeContainer(JsonValue& value, JsonKind kind) noexcept {
    // Old content is dropped first, so converting a text or an array frees what it held; a new
    // object starts without a member table.
    clearPayload(value);
    value.kind = kind;
    if (kind == JsonKind::array) {
        new (&value.payload.elements) ElementList;
    } else {
        value.payload.members = nullptr;
    }
}

namespace {
// Clears the payload and leaves a zero payload of `kind` (a scalar kind).
void becomeScalar(JsonValue& value, JsonKind kind) noexcept {
    clearPayload(value);
    value.kind = kind;
    if (kind == JsonKind::text) {
        new (&value.payload.text) Units;
    } else {
        value.payload.integer = 0;
    }
}
}  // namespace

bool assignInteger(JsonValue& value, std::int64_t integer) noexcept {
    // The old content is gone even when the literal cannot be made and the value ends up null.
    becomeScalar(value, JsonKind::integer);
    value.payload.integer = integer;
    if (setGeneratedLiteral(value)) return true;
    value.kind = JsonKind::null;
    return false;
}

bool assignReal(JsonValue& value, double real) noexcept {
    becomeScalar(value, JsonKind::real);
    value.payload.real = real;
    if (setGeneratedLiteral(value)) return true;
    value.kind = JsonKind::null;
    value.payload.integer = 0;
    return false;
}

bool assignBool(JsonValue& value, bool flag) noexcept {
    becomeScalar(value, JsonKind::boolean);
    value.payload.boolean = flag ? 1 : 0;
    return true;
}

bool assignNull(JsonValue& value) noexcept {
    becomeScalar(value, JsonKind::null);
    return true;
}

bool assignText(JsonValue& value, std::u16string_view text) noexcept {
    // Copy first: the text may be a view of this value's own storage.
    Units fresh;
    // On failure the value is left as it was, since it is cleared only after the copy succeeds.
    if (!assignUnits(fresh, text)) return false;
    becomeScalar(value, JsonKind::text);
    value.payload.text = fresh;
    return true;
}

namespace {

// A copy of one value without its children; nullptr when storage is exhausted.
JsonValue* shallowCopy(const JsonValue& source) noexcept {
    // Numbers are rebuilt from their value, so a literal such as 1.50 is not kept; containers come
    // back empty and of the same kind; any other kind becomes null.
    switch (source.kind) {
        case JsonKind::real:
            return newRealValue(source.payload.real);
        case JsonKind::integer:
            return newIntegerValue(source.payload.integer);
        case JsonKind::boolean:
            return newBoolValue(source.payload.boolean != 0);
        case JsonKind::text:
            return newTextValue(source.payload.text.view());
        case JsonKind::array:
        case JsonKind::object:
            return newValue(source.kind);
        default:
            return newNullValue();
    }
}

}  // namespace

JsonValue* deepCopy(const JsonValue& source) noexcept {
    JsonValue* root = shallowCopy(source);
    if (root == nullptr || !source.isContainer()) return root;
    // from is a source container, to is its copy, and next is the index of the next child to copy.
    struct Frame {
        const JsonValue* from;
        JsonValue* to;
        std::uint32_t next;
    };
    try {
        std::vector<Frame> stack;
        stack.push_back({&source, root, 0});
        while (!stack.empty()) {
            // frame is used only before push_back, which may move the stack's storage.
            Frame& frame = stack.back();
            if (frame.next >= frame.from->count()) {
                stack.pop_back();
                continue;
            }
            const JsonValue* child = frame.from->childAt(frame.next++);
            JsonValue* copy = shallowCopy(*child);
            JsonValue* target = frame.to;
            // Arrays append in order, and objects store under the source child's name, so member
            // order is kept. Each copy's single reference passes to its container.
            bool stored = copy != nullptr &&
                          (target->kind == JsonKind::array ? appendElement(*target, copy)
                                                           : storeMember(*target, child->keyName.view(), copy));
            if (!stored) {
                // Releasing the root frees everything copied so far.
                release(root);
                return nullptr;
            }
            // A container child gets its own frame, so it is filled before its later siblings.
            if (child->isContainer()) stack.push_back({child, copy, 0});
        }
    } catch (...) {
        release(root);
        return nullptr;
    }
    return root;
}

namespace {
bool sameScalar(const JsonValue& a, const JsonValue& b) noexcept {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case JsonKind::real:
            // Equal reals match, and so do two NaNs, NaN being the only value unequal to itself;
            // 0.0 and -0.0 count as equal.
            return a.payload.real == b.payload.real ||
                   (a.payload.real != a.payload.real && b.payload.real != b.payload.real);
        case JsonKind::integer:
            return a.payload.integer == b.payload.integer;
        case JsonKind::boolean:
            return (a.payload.boolean != 0) == (b.payload.boolean != 0);
        case JsonKind::text:
            return a.payload.text.view() == b.payload.text.view();
        // Containers compare only kind and count here; deepEqual compares their children.
        case JsonKind::array:
        case JsonKind::object:
            return a.count() == b.count();
        default:
            return true;
    }
}
}  // namespace

bool deepEqual(const JsonValue& a, const JsonValue& b) noexcept {
    if (!sameScalar(a, b)) return false;
    if (!a.isContainer()) return true;
    struct Frame {
        const JsonValue* a;
        const JsonValue* b;
        std::uint32_t next;
    };
    try {
        std::vector<Frame> stack;
        stack.push_back({&a, &b, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next >= frame.a->count()) {
                stack.pop_back();
                continue;
            }
            const JsonValue* x = frame.a->childAt(frame.next);
            // sameScalar already found the counts of this pair equal, so the index is in range in
            // b too.
            const JsonValue* y = frame.b->childAt(frame.next);
            ++frame.next;
            // Names are compared position by position, so objects with the same members in a
            // different order are unequal. Literal texts are not compared, so 1.0 and 1.00 are
            // equal. The names of a and b themselves are not compared.
            if (!sameScalar(*x, *y) || x->keyName.view() != y->keyName.view()) return false;
            if (x->isContainer()) stack.push_back({x, y, 0});
        }
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace tolvane::json
