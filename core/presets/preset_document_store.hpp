#pragma once
// Changing one member of a preset document in its file, for the windows that edit a
// preset beside the bar (the settings window's opacity, the preset list's "enable").
#include <string_view>

namespace tolvane::presets {

class PresetDocumentStore {
public:
    PresetDocumentStore() = default;
    PresetDocumentStore(const PresetDocumentStore&) = delete;
    PresetDocumentStore& operator=(const PresetDocumentStore&) = delete;
    virtual ~PresetDocumentStore() = default;

    // Sets the top-level member key of the document in the file at path and writes the
    // file in one step; every other member keeps its value and place. When the file is the
    // shown document's, the shown document takes the member too, and the bar shows it.
    // False, with nothing written, when the file cannot be read, does not parse, changed
    // under a waiting edit of ours, or cannot be written.
    [[nodiscard]] virtual bool storeInt(std::u16string_view path, std::u16string_view key, int value) = 0;
    [[nodiscard]] virtual bool storeBool(std::u16string_view path, std::u16string_view key, bool value) = 0;
};

}  // namespace tolvane::presets
