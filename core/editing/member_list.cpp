#include "core/editing/member_list.hpp"

#include <vector>

#include "core/json/member_table.hpp"

namespace tolvane::editing {
namespace {

// The order sortBy is to give: each member's rank is its index in the wanted list.
int compareByRank(const json::JsonValue& a, const json::JsonValue& b, void* user) {
    const auto& wanted = *static_cast<const std::vector<const json::JsonValue*>*>(user);
    auto rank = [&](const json::JsonValue& v) {
        for (std::size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i] == &v) return static_cast<int>(i);
        return static_cast<int>(wanted.size());
    };
    return rank(a) - rank(b);
}

}  // namespace

bool hasMemberNamed(const json::JsonDocument& list, std::u16string_view name) {
    const json::JsonValue* object = list.rootValue();
    return object != nullptr && json::findMember(*object, name) != nullptr;
}

std::u16string freeMemberName(const json::JsonDocument& list, std::u16string_view base) {
    std::u16string name(base);
    for (int number = 2; hasMemberNamed(list, name); ++number) {
        name = std::u16string(base) + u' ';
        for (char c : std::to_string(number)) name += static_cast<char16_t>(c);
    }
    return name;
}

EditResult renameMemberAt(json::JsonDocument& list, std::int32_t index, std::u16string_view name) {
    json::JsonValue* object = list.rootValue();
    json::JsonValue* member = object != nullptr ? object->childAt(static_cast<std::uint32_t>(index)) : nullptr;
    if (member == nullptr) return EditResult::NoSuchItem;
    // The value leaves under its old name and comes back under the new one at the same
    // place; the reference held meanwhile keeps it alive, so nothing in it is copied.
    json::addRef(member);
    json::removeMember(*object, member);
    if (!json::storeMember(*object, name, member, index)) return EditResult::StorageFailed;
    return EditResult::Done;
}

EditResult swapWithNext(json::JsonDocument& list, std::int32_t index) {
    json::JsonValue* object = list.rootValue();
    if (object == nullptr || index < 0 || static_cast<std::uint32_t>(index) + 1 >= object->count())
        return EditResult::AtEdge;
    std::vector<const json::JsonValue*> wanted;
    for (std::uint32_t i = 0; i < object->count(); ++i) wanted.push_back(object->childAt(i));
    std::swap(wanted[index], wanted[index + 1]);
    return list.sortByW(u"", compareByRank, &wanted) ? EditResult::Done : EditResult::StorageFailed;
}

bool isUsableName(std::u16string_view name) { return !name.empty() && name.find(u'\0') == std::u16string_view::npos; }

}  // namespace tolvane::editing
