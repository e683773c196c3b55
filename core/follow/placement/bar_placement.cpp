#include "core/follow/placement/bar_placement.hpp"

#include <cstdlib>
#include <string>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/follow/bar_frame.hpp"
#include "core/follow/placement/work_area.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::follow {
namespace {

constexpr int kBaseDpi = 96;

// A 96-DPI size in pixels at dpi; 0 and less (no value, no limit) stay as they are.
std::int32_t sizeAtDpi(std::int32_t size, int dpi) { return size > 0 ? scaleToDpi(size, dpi) : size; }

// Pixels at dpi as a 96-DPI size, rounded half away from zero.
std::int32_t sizeAt96(std::int32_t pixels, int dpi) {
    if (pixels <= 0 || dpi <= 0) return pixels;
    const std::int64_t scaled = static_cast<std::int64_t>(pixels) * kBaseDpi;
    return static_cast<std::int32_t>((scaled + dpi / 2) / dpi);
}

// The window's own rule: a value below a minimum becomes it, otherwise one above a maximum.
std::int32_t clampToLimits(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum != -1 && value < minimum) return minimum;
    if (maximum != -1 && value > maximum) return maximum;
    return value;
}

}  // namespace

BarPlacement::BarPlacement(PlacementPorts ports, const bool& miniMode)
    : desktop_(ports.desktop), bar_(ports.bar), document_(ports.document), miniMode_(miniMode) {}

platform::SizeLimits BarPlacement::limitsAt(int dpi) const {
    platform::SizeLimits limits = document_.sizeLimits();
    limits.minWidth = sizeAtDpi(limits.minWidth, dpi);
    limits.maxWidth = sizeAtDpi(limits.maxWidth, dpi);
    limits.mxnHeight = sizeAtDpi(limits.mxnHeight, dpi);
    limits.maxHeight = sizeAtDpi(limits.maxHeight, dpi);
    return limits;
}

platform::Rect BarPlacement::rescaledForDpi(const platform::Rect& bar, int dpi) {
    // The limits first, or the window would hold the new size to the old ones.
    bar_.setSizeLimits(limitsAt(dpi));
    platform::Rect rescaled = bar;
    const std::int32_t w = document_.getInt(u"window.w");
    const std::int32_t h = document_.getInt(u"window.h");
    if (w > 0 && h > 0) {
        rescaled.width = sizeAtDpi(w, dpi);
        rescaled.height = sizeAtDpi(h, dpi);
    } else {
        rescaled.width = sizeAtDpi(sizeAt96(bar.width, appliedDpi_), dpi);
        rescaled.height = sizeAtDpi(sizeAt96(bar.height, appliedDpi_), dpi);
    }
    return rescaled;
}

std::int32_t BarPlacement::autoHeight(platform::WindowId window, std::int32_t barHeight, std::int32_t targetHeight,
                                      bool& shrunk) {
    // The bar shrinks to a shorter window and grows back only as far as it was shrunk for
    // that same window; a new window starts a new memory.
    if (window != autoHeightWindow_) {
        autoHeightWindow_ = window;
        rememberedHeight_ = 0;
    }
    std::int32_t height = barHeight;
    if (height < rememberedHeight_) height = rememberedHeight_;
    shrunk = height > targetHeight;
    return shrunk ? targetHeight : height;
}

std::int32_t BarPlacement::offset(bool xAxis, const platform::Rect& target, std::int32_t barSize) const {
    const std::string expression = text::utf16ToCp936(document_.getText(xAxis ? u"offsetX" : u"offsetY"));
    const std::string substituted = xAxis
                                        ? expressions::substituteOffsetVariables(expression, expressions::OffsetAxis::X,
                                                                                 target.left, target.width, barSize)
                                        : expressions::substituteOffsetVariables(expression, expressions::OffsetAxis::Y,
                                                                                 target.top, target.height, barSize);
    return expressions::offsetCoordinate(expressions::evaluateExpression(substituted, /*radians=*/false));
}

void BarPlacement::show(bool shown) {
    bar_.setTopmost(true);
    if (!shown) bar_.setVisible(true);
}

void BarPlacement::moveBar(const platform::Rect& rect, const platform::Rect& current) {
    const platform::Rect kept = keepInsideWorkArea(rect, desktop_.monitors());
    if (kept != current) bar_.setGeometry(kept);
}

void BarPlacement::dropPinsOfClosedWindows() {
    // A closed window's handle may be given to a new window, which must not inherit the pin.
    pins_.dropUnless([&](platform::WindowId window) { return desktop_.windowRect(window).has_value(); });
}

const BarPlacement::DocumentChoices& BarPlacement::choices() {
    const std::uint64_t revision = document_.revision();
    if (!choices_ || choices_->revision != revision) {
        choices_ = DocumentChoices{revision, document_.getBool(u"followWindow"), document_.getBool(u"autoHeight")};
    }
    return *choices_;
}

void BarPlacement::placeBar(platform::WindowId window) {
    if (userMoving_) return;
    const bool shown = bar_.visible();
    const DocumentChoices& preset = choices();
    const platform::Rect current = bar_.geometry();
    const int dpi = bar_.dpi();
    if (appliedDpi_ == 0) appliedDpi_ = dpi;
    const bool dpiChanged = dpi != appliedDpi_ && !miniMode_;

    if (!preset.followWindow) {
        // The bar keeps the position the preset or the user gave it.
        if (dpiChanged) {
            moveBar(rescaledForDpi(current, dpi), current);
            appliedDpi_ = dpi;
        }
        if (!shown) show(shown);
        return;
    }

    if (!pins_.empty()) dropPinsOfClosedWindows();
    Inputs inputs{window, {}, false, current, preset.revision, dpi};
    if (std::optional<platform::Rect> pin = pins_.find(window)) {
        inputs.target = *pin;
        inputs.pinned = true;
    } else {
        std::optional<platform::Rect> target = desktop_.windowRect(window);
        if (!target || target->width < 1 || target->height < 1) return;
        inputs.target = *target;
    }
    if (shown && placed_ == inputs) return;

    platform::Rect desired = current;
    if (dpiChanged) {
        desired = rescaledForDpi(current, dpi);
        appliedDpi_ = dpi;
    }
    bool shrunk = false;
    if (inputs.pinned) {
        desired = inputs.target;
    } else {
        if (preset.autoHeight && !miniMode_) {
            const platform::SizeLimits limits = limitsAt(dpi);
            const std::int32_t height = autoHeight(window, desired.height, inputs.target.height, shrunk);
            desired.height = clampToLimits(height, limits.mxnHeight, limits.maxHeight);
        }
        desired.left = offset(true, inputs.target, desired.width);
        desired.top = offset(false, inputs.target, desired.height);
    }
    moveBar(desired, current);
    inputs.bar = bar_.geometry();
    // The height the window accepted (after its size limits) is the most it grows back to.
    if (shrunk && inputs.bar.height > rememberedHeight_) rememberedHeight_ = inputs.bar.height;
    show(shown);
    placed_ = inputs;
}

void BarPlacement::applyWindowGeometry() {
    if (miniMode_) return;
    const std::int32_t w = document_.getInt(u"window.w");
    const std::int32_t h = document_.getInt(u"window.h");
    if (w <= 0 || h <= 0) return;
    const int dpi = bar_.dpi();
    const platform::Rect current = bar_.geometry();
    platform::Rect rect{current.left, current.top, sizeAtDpi(w, dpi), sizeAtDpi(h, dpi)};
    // A bar that follows is placed beside its target by the next placement; one that does
    // not stands where the preset says (a position on a monitor that is gone comes back
    // onto the nearest one).
    if (!document_.getBool(u"followWindow") && document_.has(u"window.x") && document_.has(u"window.y")) {
        rect.left = document_.getInt(u"window.x");
        rect.top = document_.getInt(u"window.y");
    }
    appliedDpi_ = dpi;
    placed_.reset();
    moveBar(rect, current);
}

void BarPlacement::moveWindowTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top,
                                std::optional<std::int32_t> width, std::optional<std::int32_t> height) {
    const platform::Rect current = bar_.geometry();
    moveBar({left.value_or(current.left), top.value_or(current.top), width.value_or(current.width),
             height.value_or(current.height)},
            current);
}

void BarPlacement::setPin(platform::WindowId target, bool pin) {
    if (target == platform::WindowId::None) return;
    if (pin) {
        pins_.add(target, bar_.geometry());
    } else if (pins_.remove(target)) {
        placeBar(target);
    }
}

void BarPlacement::userMoveSizeStarted() { userMoving_ = true; }

void BarPlacement::userMoveSizeEnded() {
    userMoving_ = false;
    storeUserGeometry();
}

void BarPlacement::storeUserGeometry() {
    if (miniMode_) return;
    const platform::Rect bar = bar_.geometry();
    const int dpi = bar_.dpi();
    const bool withPosition = !document_.getBool(u"followWindow");
    bool changed = sizeAt96(bar.width, dpi) != document_.getInt(u"window.w") ||
                   sizeAt96(bar.height, dpi) != document_.getInt(u"window.h");
    if (withPosition) {
        changed = changed || !document_.has(u"window.x") || !document_.has(u"window.y") ||
                  bar.left != document_.getInt(u"window.x") || bar.top != document_.getInt(u"window.y");
    }
    if (changed) document_.storeBarGeometry(bar, withPosition);
}

}  // namespace tolvane::follow
