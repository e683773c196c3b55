#include "core/presets/keys/preset_keys.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/text/nearest_name.hpp"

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

const PresetKey* nearestPresetKey(KeyScope scope, std::string_view name) {
    std::vector<std::u16string> names;
    std::vector<const PresetKey*> keys;
    for (const PresetKey& key : kKeys) {
        if (key.scope != scope || key.name.empty()) continue;
        names.emplace_back(key.name.begin(), key.name.end());  // the keys are ASCII
        keys.push_back(&key);
    }
    const std::vector<std::u16string_view> candidates(names.begin(), names.end());
    const std::optional<std::u16string_view> nearest =
        text::nearestName(std::u16string(name.begin(), name.end()), candidates);
    if (!nearest) return nullptr;
    return keys[static_cast<std::size_t>(std::find(candidates.begin(), candidates.end(), *nearest) -
                                         candidates.begin())];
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
