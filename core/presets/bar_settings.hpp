#pragma once
// What a preset document says about the bar window: its size limits, its opacity
// and its stored size. Sizes are 96-DPI pixels (see dpi_scale.hpp).
#include <optional>

#include "core/json/json_document.hpp"
#include "core/platform/geometry.hpp"

namespace tolvane::presets {

// minWidth, maxWidth, mxnHeight (the minimum height) and maxHeight; a maximum that is
// neither above 0 nor -1 becomes -1 (no limit); minimums are taken as read (0 or less: none).
[[nodiscard]] platform::SizeLimits sizeLimitsOf(const json::JsonDocument& document);

// The limits in device pixels at dpi; -1 and other values of 0 or less keep their meaning.
[[nodiscard]] platform::SizeLimits scaledSizeLimits(const platform::SizeLimits& limits, int dpi);

// The bar's alpha from `opacity`: missing, 0 or less give 255 (opaque); above 255 gives 255.
[[nodiscard]] int opacityOf(const json::JsonDocument& document);

struct StoredSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const StoredSize&, const StoredSize&) = default;
};

// window.w and window.h when both are above 0; nothing otherwise.
[[nodiscard]] std::optional<StoredSize> storedSizeOf(const json::JsonDocument& document);

}  // namespace tolvane::presets
