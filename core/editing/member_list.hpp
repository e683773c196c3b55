#pragma once
// Steps on the members of one object, named by their place in member order: the
// groups of a preset and the items of a group. Member names are never put into paths,
// so names holding ".", "[", "]" or "\" are handled like any other.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/editing/edit_result.hpp"
#include "core/json/json_document.hpp"

namespace tolvane::editing {

// True when a member of the list has exactly this name.
[[nodiscard]] bool hasMemberNamed(const json::JsonDocument& list, std::u16string_view name);

// `base` when no member has that name, else the first free of "base 2", "base 3", ...
[[nodiscard]] std::u16string freeMemberName(const json::JsonDocument& list, std::u16string_view base);

// Gives member `index` the new name in its place; its value, and so everything in it,
// stays as it is. The caller has checked the place and that the name is free.
[[nodiscard]] EditResult renameMemberAt(json::JsonDocument& list, std::int32_t index, std::u16string_view name);

// Member `index` and the one after it change places.
[[nodiscard]] EditResult swapWithNext(json::JsonDocument& list, std::int32_t index);

// True when the text can be a member name: not empty and without a zero unit, which
// the engine's names cannot hold.
[[nodiscard]] bool isUsableName(std::u16string_view name);

}  // namespace tolvane::editing
