#pragma once
// The shown preset as the bar reads it: its names, the application it was loaded
// for, and what its document says about the bar's window and about following. The
// presets' controller publishes it after every load (start-up, a switch, a hot
// reload) and tells its listener; sizes are 96-DPI pixels, positions screen pixels.
#include <optional>
#include <string>
#include <vector>

#include "core/platform/geometry.hpp"

namespace tolvane::presets {

// A size the document stores for the bar (window.w, window.h, both above 0).
struct StoredSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const StoredSize&, const StoredSize&) = default;
};

// One subMenu rule: a title pattern and the document it shows ("" or "config": the main one).
struct SubMenuRule {
    std::u16string pattern;
    std::u16string document;
    friend bool operator==(const SubMenuRule&, const SubMenuRule&) = default;
};

struct ShownPreset {
    std::u16string activePreset;      // folder name under preset\ .
    std::u16string activeConfigName;  // document name without ".json"; "config" is the main document
    std::u16string ownerApp;          // executable the document was loaded for; empty when none
    platform::SizeLimits sizeLimits;  // as the document gives them, in 96-DPI pixels
    std::optional<StoredSize> storedSize;
    std::optional<platform::Point> storedPosition;  // window.x and window.y when both are there
    std::u16string offsetX;
    std::u16string offsetY;
    int opacity = 255;
    bool followWindow = false;
    bool autoHeight = false;
    std::vector<SubMenuRule> subMenu;  // in document order

    // True for the preset's main document, whose subMenu rules choose the others.
    [[nodiscard]] bool mainDocument() const { return activeConfigName.empty() || activeConfigName == u"config"; }
};

// Told whenever another document is shown or the shown one was read again.
class ShownPresetListener {
public:
    ShownPresetListener() = default;
    ShownPresetListener(const ShownPresetListener&) = delete;
    ShownPresetListener& operator=(const ShownPresetListener&) = delete;
    virtual ~ShownPresetListener() = default;

    virtual void shownPresetChanged(const ShownPreset& shown) = 0;
};

// Where the bar's placement writes the geometry the user gave the bar.
class BarGeometryStore {
public:
    BarGeometryStore() = default;
    BarGeometryStore(const BarGeometryStore&) = delete;
    BarGeometryStore& operator=(const BarGeometryStore&) = delete;
    virtual ~BarGeometryStore() = default;

    // Stores the size (96-DPI pixels) and, when given, the position (screen pixels) into
    // the shown document, and saves it a moment later when a value changed.
    virtual void storeBarGeometry(StoredSize size, std::optional<platform::Point> position) = 0;
};

}  // namespace tolvane::presets
