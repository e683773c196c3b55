#include "tools/preset/range_check.hpp"

#include <optional>

#include "core/menu/rollup_menu.hpp"
#include "core/presets/bar_settings.hpp"
#include "core/presets/keys/bar_keys.hpp"
#include "core/presets/menu_building.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::preset {
namespace {

namespace keys = presets::keys;

// Actions that wait longer than this keep the user waiting for nothing they can see.
constexpr std::int32_t kLongestSensibleDelay = 10000;
constexpr std::int32_t kColorMask = 0xFFFFFF;

class RangeCheck {
public:
    explicit RangeCheck(const json::JsonDocument& document) : doc_(document) {}

    std::vector<ValueFinding> run() {
        checkOpacity();
        checkImageSide(u"icon_w");
        checkImageSide(u"icon_h");
        checkMenuHeight();
        checkScrollSpeed();
        checkDelay();
        checkLimits(keys::kMinWidth, keys::kMaxWidth, "width");
        checkLimits(keys::kMinHeight, keys::kMaxHeight, "height");
        checkStoredSide(keys::kWindowWidth, keys::kMinWidth, keys::kMaxWidth, "wide");
        checkStoredSide(keys::kWindowHeight, keys::kMinHeight, keys::kMaxHeight, "high");
        checkColor(u"menusFont.color");
        checkColor(u"itemsFont.color");
        return std::move(findings_);
    }

private:
    // The value when the key holds an integer; other kinds are reported by the key checks.
    std::optional<std::int32_t> integer(std::u16string_view path) const {
        if (doc_.kindOfW(path) != json::JsonKind::integer) return std::nullopt;
        return doc_.getIntW(path);
    }

    void add(std::u16string_view path, std::string message) {
        findings_.push_back({std::u16string(path), std::move(message)});
    }

    void checkOpacity() {
        auto value = integer(keys::kOpacity);
        if (!value || (*value >= 1 && *value <= 255)) return;
        add(keys::kOpacity, std::to_string(*value) + " is outside 1 to 255; the bar takes it as " +
                                std::to_string(presets::opacityOf(doc_)) + " (opaque)");
    }

    void checkImageSide(std::u16string_view key) {
        auto value = integer(key);
        if (!value || (*value >= 1 && *value <= presets::kMaxImageSide)) return;
        add(key, std::to_string(*value) + " is outside 1 to " + std::to_string(presets::kMaxImageSide) +
                     "; the bar takes it as " + std::to_string(presets::imageSideOf(*value)));
    }

    void checkMenuHeight() {
        auto value = integer(u"menu_h");
        if (!value || *value >= 0) return;
        add(u"menu_h", std::to_string(*value) + " is below 0; the bar takes it as " +
                           std::to_string(menu::RollupMenu::kDefaultGroupHeight) + ", the default height");
    }

    void checkScrollSpeed() {
        auto value = integer(u"scrollSpeed");
        if (!value || *value >= 0) return;
        add(u"scrollSpeed", std::to_string(*value) + " is below 0; the bar takes it as 0, no sliding");
    }

    void checkDelay() {
        auto value = integer(u"delay");
        if (!value) return;
        if (*value < 0) {
            add(u"delay", std::to_string(*value) + " is below 0; the bar takes it as 0");
        } else if (*value > kLongestSensibleDelay) {
            add(u"delay", std::to_string(*value) + " makes the bar wait " + std::to_string(*value / 1000) +
                              " seconds before every action; delays are in milliseconds");
        }
    }

    void checkLimits(std::u16string_view minKey, std::u16string_view maxKey, std::string_view side) {
        auto minimum = integer(minKey);
        auto maximum = integer(maxKey);
        if (minimum && *minimum < 0) {
            add(minKey, std::to_string(*minimum) + " has no effect; 0 says no minimum");
        }
        if (maximum && *maximum < -1) {
            add(maxKey, std::to_string(*maximum) + " is taken as no maximum; -1 or 0 say so");
        }
        if (minimum && maximum && *maximum > 0 && *minimum > *maximum) {
            std::string low = std::to_string(*minimum), high = std::to_string(*maximum);
            add(minKey, low + " is above " + text(maxKey) + " " + high + ", so no " + std::string(side) +
                            " fits both: the bar takes a " + std::string(side) + " below " + low + " as " + low +
                            " and any other as " + high);
        }
    }

    void checkStoredSide(std::u16string_view key, std::u16string_view minKey, std::u16string_view maxKey,
                         std::string_view adjective) {
        auto value = integer(key);
        if (!value) return;
        if (*value <= 0) {
            add(key, std::to_string(*value) +
                         " is not above 0, so the bar keeps its size: it takes window.w and "
                         "window.h only when both are above 0");
            return;
        }
        platform::SizeLimits limits = presets::sizeLimitsOf(doc_);
        bool width = key == keys::kWindowWidth;
        std::int32_t minimum = width ? limits.minWidth : limits.mxnHeight;
        std::int32_t maximum = width ? limits.maxWidth : limits.maxHeight;
        if (minimum > 0 && *value < minimum) {
            add(key, std::to_string(*value) + " is below " + text(minKey) + " " + std::to_string(minimum) +
                         "; the bar is " + std::to_string(minimum) + " pixels " + std::string(adjective));
        } else if (maximum > 0 && *value > maximum) {
            add(key, std::to_string(*value) + " is above " + text(maxKey) + " " + std::to_string(maximum) +
                         "; the bar is " + std::to_string(maximum) + " pixels " + std::string(adjective));
        }
    }

    void checkColor(std::u16string_view key) {
        auto value = integer(key);
        if (!value || (*value >= 0 && *value <= kColorMask)) return;
        add(key, std::to_string(*value) +
                     " is no colour: colours run from 0 to 16777215 (red in the low byte, then green, then blue); "
                     "the bar takes " +
                     std::to_string(*value & kColorMask));
    }

    static std::string text(std::u16string_view key) { return text::utf16ToUtf8(key); }

    const json::JsonDocument& doc_;
    std::vector<ValueFinding> findings_;
};

}  // namespace

std::vector<ValueFinding> rangeFindings(const json::JsonDocument& document) { return RangeCheck(document).run(); }

}  // namespace tolvane::preset
