#include "core/presets/bar_settings.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/presets/keys/bar_keys.hpp"

namespace tolvane::presets {
namespace {

std::int32_t maximumOf(std::int32_t value) { return value > 0 || value == -1 ? value : -1; }

std::optional<platform::Point> storedPositionOf(const json::JsonDocument& document) {
    if (!document.hasKeyW(keys::kWindowLeft) || !document.hasKeyW(keys::kWindowTop)) return std::nullopt;
    return platform::Point{document.getIntW(keys::kWindowLeft), document.getIntW(keys::kWindowTop)};
}

std::vector<SubMenuRule> subMenuOf(const json::JsonDocument& document) {
    std::vector<std::u16string> patterns;
    (void)document.memberNamesW(keys::kSubMenu, patterns);
    std::vector<SubMenuRule> rules;
    rules.reserve(patterns.size());
    for (std::u16string& pattern : patterns) {
        // By member name, never through a path: dots, brackets and backslashes in it are just characters.
        std::u16string name = document.getObjectW(keys::kSubMenu, pattern).getTextW();
        rules.push_back(SubMenuRule{std::move(pattern), std::move(name)});
    }
    return rules;
}

}  // namespace

platform::SizeLimits sizeLimitsOf(const json::JsonDocument& document) {
    platform::SizeLimits limits;
    limits.minWidth = document.getIntW(keys::kMinWidth);
    limits.maxWidth = maximumOf(document.getIntW(keys::kMaxWidth));
    limits.mxnHeight = document.getIntW(keys::kMinHeight);
    limits.maxHeight = maximumOf(document.getIntW(keys::kMaxHeight));
    return limits;
}

int opacityOf(const json::JsonDocument& document) {
    const std::int32_t alpha = document.getIntW(keys::kOpacity);
    return alpha <= 0 ? 255 : std::min(alpha, 255);
}

std::optional<StoredSize> storedSizeOf(const json::JsonDocument& document) {
    const StoredSize size{document.getIntW(keys::kWindowWidth), document.getIntW(keys::kWindowHeight)};
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

void readBarSettings(const json::JsonDocument& document, ShownPreset& shown) {
    shown.sizeLimits = sizeLimitsOf(document);
    shown.storedSize = storedSizeOf(document);
    shown.storedPosition = storedPositionOf(document);
    shown.offsetX = document.getTextW(keys::kOffsetX);
    shown.offsetY = document.getTextW(keys::kOffsetY);
    shown.opacity = opacityOf(document);
    shown.followWindow = document.getBoolW(keys::kFollowWindow);
    shown.autoHeight = document.getBoolW(keys::kAutoHeight);
    shown.subMenu = subMenuOf(document);
}

bool storeBarGeometry(json::JsonDocument& document, StoredSize size, std::optional<platform::Point> position) {
    bool changed = false;
    auto store = [&](std::u16string_view key, std::int32_t value) {
        if (document.getIntW(key) == value && document.kindOfW(key) == json::JsonKind::integer) return;
        document.setIntW(key, value);
        changed = true;
    };
    store(keys::kWindowWidth, size.width);
    store(keys::kWindowHeight, size.height);
    if (position) {
        store(keys::kWindowLeft, position->x);
        store(keys::kWindowTop, position->y);
    }
    return changed;
}

}  // namespace tolvane::presets
