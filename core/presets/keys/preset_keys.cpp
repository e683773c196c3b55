#include "core/presets/keys/preset_keys.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tolvane::presets {
namespace {

using enum KeyScope;
using enum KeyKind;

// The minimum height is spelled "mxnHeight", strike-out "strickOut", underline "underLine".
constexpr PresetKey kKeys[] = {
    {Root, "enable", Boolean},
    {Root, "icon_w", Integer},
    {Root, "icon_h", Integer},
    {Root, "menu_h", Integer},
    {Root, "scrollSpeed", Integer},
    {Root, "itemsFont", Object, Font},
    {Root, "menusFont", Object, Font},
    {Root, "menuTextShow", Boolean},
    {Root, "itemTextShow", Boolean},
    {Root, "menuIconShow", Boolean},
    {Root, "itemIconShow", Boolean},
    {Root, "items", Object, Groups},
    {Root, "sound", Object, Sound},
    {Root, "delay", Integer},
    {Root, "minWidth", Integer},
    {Root, "maxWidth", Integer},
    {Root, "mxnHeight", Integer},
    {Root, "maxHeight", Integer},
    {Root, "opacity", Integer},
    {Root, "window", Object, Window},
    {Root, "followWindow", Boolean},
    {Root, "offsetX", Text},
    {Root, "offsetY", Text},
    {Root, "autoHeight", Boolean},
    {Root, "subMenu", Object, Patterns},
    {Font, "font", Text},
    {Font, "size", Integer},
    {Font, "bold", Boolean},
    {Font, "italic", Boolean},
    {Font, "strickOut", Boolean},
    {Font, "underLine", Boolean},
    {Font, "color", Integer},
    {Window, "w", Integer},
    {Window, "h", Integer},
    {Window, "x", Integer},
    {Window, "y", Integer},
    {Sound, "onMenuClick", Text},
    {Sound, "onItemClick", Text},
    {Groups, "", Object, Group},
    {Group, "tip", Text},
    {Group, "selected", Boolean},
    {Group, "icon", Text},
    {Group, "click", Text},
    {Group, "rclick", Text},
    {Group, "sound", Text},
    {Group, "items", Object, Items},
    {Items, "", Object, Item},
    {Item, "tip", Text},
    {Item, "icon", Text},
    {Item, "click", Text},
    {Item, "rclick", Text},
    {Item, "sound", Text},
    {Patterns, "", Text},
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names longer than this are never taken for a slip of a key.
constexpr std::size_t kLongestName = 20;
constexpr std::size_t kLongestKey = 16;

// Edits (insert, delete, replace, swap of neighbours) between a and b, ignoring case;
// a is at most kLongestName and b at most kLongestKey characters long.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::array<std::array<std::size_t, kLongestKey + 1>, kLongestName + 1> d{};
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i][j]; };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

// Short names get fewer edits, so "w" never suggests "h".
std::size_t allowedEdits(std::string_view name) {
    if (name.size() <= 2) return 0;
    return name.size() <= 5 ? 1 : 2;
}

}  // namespace

std::span<const PresetKey> presetKeys() noexcept { return kKeys; }

const PresetKey* findPresetKey(KeyScope scope, std::string_view name) noexcept {
    const PresetKey* anyName = nullptr;
    for (const PresetKey& key : kKeys) {
        if (key.scope != scope) continue;
        if (key.name.empty()) anyName = &key;
        if (key.name == name && !name.empty()) return &key;
    }
    return anyName;
}

const PresetKey* nearestPresetKey(KeyScope scope, std::string_view name) noexcept {
    if (name.size() > kLongestName) return nullptr;
    const PresetKey* nearest = nullptr;
    std::size_t best = allowedEdits(name) + 1;
    for (const PresetKey& key : kKeys) {
        if (key.scope != scope || key.name.empty() || key.name.size() > kLongestKey) continue;
        std::size_t distance = editDistance(name, key.name);
        if (distance < best) {
            best = distance;
            nearest = &key;
        }
    }
    return nearest;
}

std::string_view keyKindName(KeyKind kind) noexcept {
    switch (kind) {
        case Boolean:
            return "boolean";
        case Integer:
            return "integer";
        case Text:
            return "text";
        case Object:
            return "object";
    }
    return "value";
}

}  // namespace tolvane::presets
