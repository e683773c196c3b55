#pragma once
// What a preset document says about the bar window and about following: its size
// limits, opacity, stored size and position, offsets and subMenu rules. Sizes are
// 96-DPI pixels; the bar's placement scales them to the monitor.
#include "core/json/json_document.hpp"
#include "core/platform/geometry.hpp"
#include "core/presets/shown_preset.hpp"

namespace tolvane::presets {

// minWidth, maxWidth, mxnHeight (the minimum height) and maxHeight; a maximum that is
// neither above 0 nor -1 becomes -1 (no limit); minimums are taken as read (0 or less: none).
[[nodiscard]] platform::SizeLimits sizeLimitsOf(const json::JsonDocument& document);

// The bar's alpha from `opacity`: missing, 0 or less give 255 (opaque); above 255 gives 255.
[[nodiscard]] int opacityOf(const json::JsonDocument& document);

// window.w and window.h when both are above 0; nothing otherwise.
[[nodiscard]] std::optional<StoredSize> storedSizeOf(const json::JsonDocument& document);

// Fills everything of `shown` that the document says (all but the names and the owner).
void readBarSettings(const json::JsonDocument& document, ShownPreset& shown);

// Writes what the bar stores into the document: the size, and the position when given.
// True when a stored value changed.
bool storeBarGeometry(json::JsonDocument& document, StoredSize size, std::optional<platform::Point> position);

}  // namespace tolvane::presets
