#pragma once
// Member tables: hashed lookup by exact name, insertion order kept apart.
#include <cstdint>
#include <string_view>

#include "core/json/json_value.hpp"

namespace tolvane::json {

// Hash of a name: its UTF-16 bytes (little-endian), last byte first, h = h * 31 + byte.
std::uint32_t memberHash(std::u16string_view name) noexcept;
// The member named exactly `name` (up to its first zero unit), or nullptr (also for non-objects).
JsonValue* findMember(const JsonValue& object, std::u16string_view name) noexcept;
// As findMember for a name known to hold no zero unit.
JsonValue* findMemberNamed(const JsonValue& object, std::u16string_view name) noexcept;
// As findMemberNamed with the name's memberHash already known.
JsonValue* findMemberHashed(const JsonValue& object, std::u16string_view name, std::uint32_t hash) noexcept;
// Stores `value` under `name`, handing over its reference: an existing member of
// that name is replaced in its place, else the value is appended to the order
// (or inserted at `position` when one is given). On failure the value is released.
bool storeMember(JsonValue& object, std::u16string_view name, JsonValue* value, std::int64_t position = -1) noexcept;
// As storeMember for a name known to hold no zero unit.
bool storeMemberNamed(JsonValue& object, std::u16string_view name, JsonValue* value,
                      std::int64_t position = -1) noexcept;
// Takes `member` out of its object (bucket chain and order) and releases the object's reference.
void removeMember(JsonValue& object, JsonValue* member) noexcept;
// Replaces `member` by `value` in its place (same name storage, hash and position); the old member is released.
void replaceMember(JsonValue& object, JsonValue* member, JsonValue* value) noexcept;
// Frees a table's storage; its members must have been detached already.
void freeMemberTable(MemberTable* table) noexcept;

}  // namespace tolvane::json
