#include "core/actions/document_actions.hpp"

namespace tolvane::actions {
namespace {

// Member `index` of the object at `path`; empty when there is no such object or member.
json::JsonDocument memberAt(const json::JsonDocument& holder, std::u16string_view path, int index) {
    if (holder.isEmpty() || holder.kindOfW(path) != json::JsonKind::object) return {};
    return holder.getAtW(path, index);
}

// The group object, or the item object inside it, at the place.
json::JsonDocument entryAt(const json::JsonDocument& document, const ClickPlace& place) {
    json::JsonDocument group = memberAt(document, u"items", place.group);
    if (!place.item) return group;
    return memberAt(group, u"items", *place.item);
}

std::u16string memberText(const json::JsonDocument& entry, std::u16string_view name) {
    if (entry.isEmpty() || entry.kindOfW() != json::JsonKind::object) return {};
    return entry.getTextW(name);
}

}  // namespace

std::u16string clickActionIn(const json::JsonDocument& document, const ClickPlace& place, ClickButton button) {
    return memberText(entryAt(document, place), button == ClickButton::Left ? u"click" : u"rclick");
}

std::u16string ownSoundIn(const json::JsonDocument& document, const ClickPlace& place) {
    return memberText(entryAt(document, place), u"sound");
}

std::u16string presetSoundIn(const json::JsonDocument& document, bool item) {
    return document.getTextW(item ? u"sound.onItemClick" : u"sound.onMenuClick");
}

std::optional<std::int64_t> delayIn(const json::JsonDocument& document) {
    if (!document.hasKeyW(u"delay")) return std::nullopt;
    return document.getInt64W(u"delay");
}

}  // namespace tolvane::actions
