#include "core/presets/bar_settings.hpp"

#include <algorithm>

#include "core/presets/dpi_scale.hpp"

namespace tolvane::presets {
namespace {

std::int32_t maximumOf(std::int32_t value) { return value > 0 || value == -1 ? value : -1; }

}  // namespace

platform::SizeLimits sizeLimitsOf(const json::JsonDocument& document) {
    platform::SizeLimits limits;
    limits.minWidth = document.getIntW(u"minWidth");
    limits.maxWidth = maximumOf(document.getIntW(u"maxWidth"));
    limits.mxnHeight = document.getIntW(u"mxnHeight");
    limits.maxHeight = maximumOf(document.getIntW(u"maxHeight"));
    return limits;
}

platform::SizeLimits scaledSizeLimits(const platform::SizeLimits& limits, int dpi) {
    return platform::SizeLimits{scaleToDpi(limits.minWidth, dpi), scaleToDpi(limits.maxWidth, dpi),
                                scaleToDpi(limits.mxnHeight, dpi), scaleToDpi(limits.maxHeight, dpi)};
}

int opacityOf(const json::JsonDocument& document) {
    const std::int32_t alpha = document.getIntW(u"opacity");
    return alpha <= 0 ? 255 : std::min(alpha, 255);
}

std::optional<StoredSize> storedSizeOf(const json::JsonDocument& document) {
    const StoredSize size{document.getIntW(u"window.w"), document.getIntW(u"window.h")};
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

}  // namespace tolvane::presets
