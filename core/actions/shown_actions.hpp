#pragma once
// What a click reads from the shown preset document. Groups and items are named by
// their position in the document (the menu's document indices), never by the texts
// the menu shows, so hidden texts and names with ".", "[", "]" or "\" find their own
// values.
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane::actions {

// Where a click landed: the group's position among the members of `items` and, for an
// item, its position among the members of that group's `items`.
struct ClickPlace {
    int group = -1;
    std::optional<int> item;

    friend bool operator==(const ClickPlace&, const ClickPlace&) = default;
};

enum class ClickButton {
    Left,   // reads `click`
    Right,  // reads `rclick`
};

class ShownActions {
public:
    ShownActions() = default;
    ShownActions(const ShownActions&) = delete;
    ShownActions& operator=(const ShownActions&) = delete;
    virtual ~ShownActions() = default;

    // The action text of the button at the place; empty when there is none.
    [[nodiscard]] virtual std::u16string clickAction(const ClickPlace& place, ClickButton button) const = 0;
    // The place's own `sound`, relative to the preset folder; empty when there is none.
    [[nodiscard]] virtual std::u16string ownSound(const ClickPlace& place) const = 0;
    // `sound.onItemClick` (item) or `sound.onMenuClick` (header); empty when there is none.
    [[nodiscard]] virtual std::u16string presetSound(bool item) const = 0;
    // The document's `delay` in milliseconds; nothing when the document has no such key.
    [[nodiscard]] virtual std::optional<std::int64_t> delay() const = 0;
    // The shown preset's folder, ending in a backslash.
    [[nodiscard]] virtual std::u16string presetFolder() const = 0;
};

}  // namespace tolvane::actions
