#pragma once
// Every key of a preset document that the bar reads, with the kind of value it
// expects, so that tools can tell a known key from a misspelt one.
#include <span>
#include <string_view>

namespace tolvane::presets {

// Where a key stands in a document.
enum class KeyScope {
    Root,      // the document itself
    Font,      // menusFont, itemsFont
    Window,    // window
    Sound,     // sound
    Groups,    // items: one member per group, named by the author
    Group,     // one group
    Items,     // a group's items: one member per item, named by the author
    Item,      // one item
    Patterns,  // subMenu: title pattern -> document name
    None,      // the value holds no keys of ours
};

// The kind of value a key expects.
enum class KeyKind { Boolean, Integer, Text, Object };

// One key. An entry with an empty name stands for every member of a scope whose
// member names are the author's own (groups, items, title patterns).
struct PresetKey {
    KeyScope scope;
    std::string_view name;
    KeyKind kind;
    KeyScope inside = KeyScope::None;  // for objects: the scope of their members
};

// Every known key, scope by scope.
std::span<const PresetKey> presetKeys() noexcept;

// The key of that name in the scope, compared exactly as the bar reads it; for
// scopes of author-named members, their entry; nullptr for an unknown key.
const PresetKey* findPresetKey(KeyScope scope, std::string_view name) noexcept;

// The known key of the scope closest to an unknown name, when it is close enough to
// be a slip (a different case or a letter or two); nullptr when none is.
const PresetKey* nearestPresetKey(KeyScope scope, std::string_view name);

// The kind as messages name it: "boolean", "integer", "text", "object".
std::string_view keyKindName(KeyKind kind) noexcept;

}  // namespace tolvane::presets
