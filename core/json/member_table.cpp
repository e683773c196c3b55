/*
 * Keeps each object's members reachable two ways at once: hash chains threaded through every
 * member's nextInBucket for lookup by exact name, and the order list that fixes their sequence.
 * The table is created on the first store, and lookups on an object without one find nothing.
 * storeMemberNamed, replaceMember and removeMember update chain, order, memberCount and the
 * member's name, hash and parent together. Growth rebuilds the chains from the order list alone.
 */
#include "core/json/member_table.hpp"

#include <cstring>
#include <new>

#include "core/json/element_list.hpp"
#include "core/json/pool.hpp"

namespace tolvane::json {
namespace {

constexpr std::uint32_t kFirstBucketCount = 11;

// The chain of a hash. Most objects keep their first 11 buckets, and a division by a
// constant compiles to a multiplication.
std::uint32_t bucketOf(std::uint32_t hash, std::uint32_t bucketCount) {
    // The top bit is cleared so the remainder comes from a non-negative 31-bit value: hash
    // 0x80000005 gives 5, which is bucket 5 of 11.
    const std::uint32_t h = hash & 0x7FFFFFFFu;
    return bucketCount == kFirstBucketCount ? h % kFirstBucketCount : h % bucketCount;
}

JsonValue** newBuckets(std::uint32_t count) noexcept {
    auto* buckets = static_cast<JsonValue**>(detail::allocateBlock(count * sizeof(JsonValue*)));
    if (buckets != nullptr) {
        for (std::uint32_t i = 0; i < count; ++i) buckets[i] = nullptr;
    }
    return buckets;
}

// Creates the table on first use, so an object that never gets a member holds none; if either
// allocation fails, nothing stays allocated and the object keeps its null table.
MemberTable* tableOf(JsonValue& object) noexcept {
    if (object.payload.members != nullptr) return object.payload.members;
    void* block = detail::allocateBlock(sizeof(MemberTable));
    if (block == nullptr) return nullptr;
    auto* table = new (block) MemberTable;
    table->buckets = newBuckets(kFirstBucketCount);
    if (table->buckets == nullptr) {
        detail::freeBlock(block, sizeof(MemberTable));
        return nullptr;
    }
    table->bucketCount = kFirstBucketCount;
    table->growThreshold = static_cast<std::uint32_t>(kFirstBucketCount * table->loadFactor);
    object.payload.members = table;
    return table;
}

bool grow(MemberTable& table) noexcept {
    if (table.bucketCount > 0x0FFFFFFF) return false;
    // Bucket counts run 11, 23, 47, and so on (2n + 1), so they stay odd.
    std::uint32_t count = 2 * table.bucketCount + 1;
    JsonValue** buckets = newBuckets(count);
    if (buckets == nullptr) return false;
    // The chains are rebuilt from the order list, which holds every member, so each member's old
    // nextInBucket is simply overwritten; the old array is freed only after the new one is filled.
    for (std::uint32_t i = 0; i < table.order.count; ++i) {
        JsonValue* member = table.order.items[i];
        std::uint32_t b = bucketOf(member->keyHash, count);
        member->nextInBucket = buckets[b];
        buckets[b] = member;
    }
    detail::freeBlock(table.buckets, table.bucketCount * sizeof(JsonValue*));
    table.buckets = buckets;
    table.bucketCount = count;
    table.growThreshold = static_cast<std::uint32_t>(count * table.loadFactor);
    return true;
}

// Names are short: a plain loop beats a call to memcmp. Only called with equal lengths.
bool sameUnits(const char16_t* stored, std::u16string_view name) noexcept {
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (stored[k] != name[k]) return false;
    }
    return true;
}

// The full 32-bit hash is compared first and the length second, so sameUnits runs only on likely
// matches and only with equal lengths.
JsonValue* lookup(const MemberTable& table, std::uint32_t hash, std::u16string_view name) noexcept {
    for (JsonValue* m = table.buckets[bucketOf(hash, table.bucketCount)]; m != nullptr; m = m->nextInBucket) {
        if (m->keyHash == hash && m->keyName.length == name.size() && sameUnits(m->keyName.data, name)) return m;
    }
    return nullptr;
}

// Unlinks a member from its bucket chain.
void unchain(MemberTable& table, JsonValue* member) noexcept {
    JsonValue** link = &table.buckets[bucketOf(member->keyHash, table.bucketCount)];
    while (*link != nullptr && *link != member) link = &(*link)->nextInBucket;
    if (*link == member) *link = member->nextInBucket;
    member->nextInBucket = nullptr;
}

}  // namespace

std::uint32_t memberHash(std::u16string_view name) noexcept {
    // h = h * 31 + byte over the bytes from last to first equals the sum of each byte
    // times 31 to the power of its position from the front, which has no serial chain.
    std::uint32_t h = 0;
    std::uint32_t power = 1;
    // A unit's two bytes weigh (low + 31 * high) = unit - 225 * high together; two
    // units are taken per step.
    auto weight = [](char16_t unit) { return unit - 225u * (static_cast<std::uint32_t>(unit) >> 8); };
    std::size_t k = 0;
    for (; k + 2 <= name.size(); k += 2) {
        // Worked: "ab" gives 97 + 98 * 961 = 94275, the same as folding its bytes 61 00 62 00 from
        // the last with h * 31 + byte; both forms wrap modulo 2^32 alike.
        h += (weight(name[k]) + weight(name[k + 1]) * 961u) * power;
        power *= 961u * 961u;
    }
    if (k < name.size()) h += weight(name[k]) * power;
    return h;
}

JsonValue* findMember(const JsonValue& object, std::u16string_view name) noexcept {
    return findMemberNamed(object, untilZero(name));
}

JsonValue* findMemberNamed(const JsonValue& object, std::u16string_view name) noexcept {
    if (object.kind != JsonKind::object || object.payload.members == nullptr) return nullptr;
    return lookup(*object.payload.members, memberHash(name), name);
}

JsonValue* findMemberHashed(const JsonValue& object, std::u16string_view name, std::uint32_t hash) noexcept {
    if (object.kind != JsonKind::object || object.payload.members == nullptr) return nullptr;
    return lookup(*object.payload.members, hash, name);
}

bool storeMember(JsonValue& object, std::u16string_view name, JsonValue* value, std::int64_t position) noexcept {
    return storeMemberNamed(object, untilZero(name), value, position);
}

// Every failure path releases the handed-over value, so the caller never keeps that reference
// after the call.
bool storeMemberNamed(JsonValue& object, std::u16string_view name, JsonValue* value, std::int64_t position) noexcept {
    MemberTable* table = tableOf(object);
    if (table == nullptr) {
        release(value);
        return false;
    }
    std::uint32_t hash = memberHash(name);
    // An existing name is handled before the position is looked at, so a replacement keeps the old
    // member's place whatever position says.
    if (JsonValue* existing = lookup(*table, hash, name)) {
        if (existing == value) {
            release(value);  // already stored there: only the handed-over reference goes
            return true;
        }
        replaceMember(object, existing, value);
        return true;
    }
    // A position past the end becomes an append, and a position equal to the count also inserts at
    // the end.
    if (position > static_cast<std::int64_t>(table->order.count)) position = -1;
    // Growth and the name copy come before anything is linked, so a failure there leaves the table
    // unchanged; only a failed order insert has a copied name to free.
    if (table->memberCount >= table->growThreshold && !grow(*table)) {
        release(value);
        return false;
    }
    if (!copyUnits(value->keyName, name)) {
        release(value);
        return false;
    }
    std::uint32_t at = position < 0 ? table->order.count : static_cast<std::uint32_t>(position);
    if (!listInsert(table->order, at, value)) {
        freeUnits(value->keyName);
        release(value);
        return false;
    }
    value->keyHash = hash;
    // The bucket is taken after any growth, so it uses the current bucketCount.
    std::uint32_t b = bucketOf(hash, table->bucketCount);
    value->nextInBucket = table->buckets[b];
    table->buckets[b] = value;
    ++table->memberCount;
    value->parent = &object;
    return true;
}

// Requires `member` to be in this object's table; memberCount stays the same because the value
// takes over the member's chain link and order slot.
void replaceMember(JsonValue& object, JsonValue* member, JsonValue* value) noexcept {
    MemberTable& table = *object.payload.members;
    JsonValue** link = &table.buckets[bucketOf(member->keyHash, table.bucketCount)];
    while (*link != member) link = &(*link)->nextInBucket;
    *link = value;
    value->nextInBucket = member->nextInBucket;
    member->nextInBucket = nullptr;
    std::int64_t index = listIndexOf(table.order, member);
    table.order.items[index] = value;
    // The value's own name storage is freed before it takes the member's, and the member's name is
    // emptied so that storage has a single owner.
    freeUnits(value->keyName);
    value->keyName = member->keyName;  // the name's storage moves to the new member
    member->keyName = Units{};
    value->keyHash = member->keyHash;
    member->keyHash = 0;
    value->parent = &object;
    member->parent = nullptr;
    release(member);
}

void removeMember(JsonValue& object, JsonValue* member) noexcept {
    MemberTable& table = *object.payload.members;
    unchain(table, member);
    std::int64_t index = listIndexOf(table.order, member);
    // The order entry is removed only when it is found, but the count drops either way.
    if (index >= 0) listRemoveAt(table.order, static_cast<std::uint32_t>(index));
    --table.memberCount;
    freeUnits(member->keyName);
    member->keyHash = 0;
    member->parent = nullptr;
    release(member);
}

void freeMemberTable(MemberTable* table) noexcept {
    if (table == nullptr) return;
    listFree(table->order);
    detail::freeBlock(table->buckets, table->bucketCount * sizeof(JsonValue*));
    table->~MemberTable();
    detail::freeBlock(table, sizeof(MemberTable));
}

}  // namespace tolvane::json
