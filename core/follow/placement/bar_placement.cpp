#include "core/follow/placement/bar_placement.hpp"

#include <cstdlib>
#include <string>

#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/follow/bar_frame.hpp"
#include "core/follow/placement/work_area.hpp"
#include "core/platform/dpi_scale.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::follow {
namespace {

using platform::scaleFromDpi;
using platform::scaleToDpi;

// The window's own rule: a value below a minimum becomes it, otherwise one above a maximum.
std::int32_t clampToLimits(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    if (minimum != -1 && value < minimum) return minimum;
    if (maximum != -1 && value > maximum) return maximum;
    return value;
}

}  // namespace

BarPlacement::BarPlacement(PlacementPorts ports, const presets::ShownPreset& shown, const bool& miniMode)
    : desktop_(ports.desktop), bar_(ports.bar), store_(ports.store), shown_(shown), miniMode_(miniMode) {}

platform::SizeLimits BarPlacement::limitsAt(int dpi) const {
    const platform::SizeLimits& limits = shown_.sizeLimits;
    return platform::SizeLimits{scaleToDpi(limits.minWidth, dpi), scaleToDpi(limits.maxWidth, dpi),
                                scaleToDpi(limits.mxnHeight, dpi), scaleToDpi(limits.maxHeight, dpi)};
}

platform::Rect BarPlacement::rescaledForDpi(const platform::Rect& bar, int dpi) {
    // The limits first, or the window would hold the new size to the old ones.
    bar_.setSizeLimits(limitsAt(dpi));
    platform::Rect rescaled = bar;
    if (shown_.storedSize) {
        rescaled.width = scaleToDpi(shown_.storedSize->width, dpi);
        rescaled.height = scaleToDpi(shown_.storedSize->height, dpi);
    } else {
        rescaled.width = scaleToDpi(scaleFromDpi(bar.width, appliedDpi_), dpi);
        rescaled.height = scaleToDpi(scaleFromDpi(bar.height, appliedDpi_), dpi);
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
    const std::string expression = text::utf16ToCp936(xAxis ? shown_.offsetX : shown_.offsetY);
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

void BarPlacement::placeBar(platform::WindowId window) {
    if (userMoving_) return;
    const bool shown = bar_.visible();
    const platform::Rect current = bar_.geometry();
    const int dpi = bar_.dpi();
    if (appliedDpi_ == 0) appliedDpi_ = dpi;
    const bool dpiChanged = dpi != appliedDpi_ && !miniMode_;

    if (!shown_.followWindow) {
        // The bar keeps the position the preset or the user gave it; no pin applies.
        markPinned(false);
        if (dpiChanged) {
            moveBar(rescaledForDpi(current, dpi), current);
            appliedDpi_ = dpi;
        }
        if (!shown) show(shown);
        return;
    }

    if (!pins_.empty()) dropPinsOfClosedWindows();
    // A pinned bar stands relative to its window too: a window that moves carries it along.
    std::optional<platform::Rect> target = desktop_.windowRect(window);
    if (!target || target->width < 1 || target->height < 1) return;
    const std::optional<Pin> pin = pins_.find(window);
    Inputs inputs{window, *target, pin.has_value(), current, dpi};
    if (shown && placed_ == inputs) return;

    platform::Rect desired = current;
    if (dpiChanged) {
        desired = rescaledForDpi(current, dpi);
        appliedDpi_ = dpi;
    }
    bool shrunk = false;
    if (pin) {
        const platform::Point place = pinnedPlace(*pin, inputs.target);
        desired.left = place.x;
        desired.top = place.y;
    } else {
        if (shown_.autoHeight && !miniMode_) {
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
    markPinned(inputs.pinned);
    placed_ = inputs;
}

void BarPlacement::presetShown() {
    placed_.reset();
    applyWindowGeometry();
}

void BarPlacement::applyWindowGeometry() {
    if (miniMode_) return;
    const int dpi = bar_.dpi();
    bar_.setSizeLimits(limitsAt(dpi));
    appliedDpi_ = dpi;
    placed_.reset();
    if (!shown_.storedSize) return;
    const platform::Rect current = bar_.geometry();
    platform::Rect rect{current.left, current.top, scaleToDpi(shown_.storedSize->width, dpi),
                        scaleToDpi(shown_.storedSize->height, dpi)};
    // A bar that follows is placed beside its target by the next placement; one that does
    // not stands where the preset says (a position on a monitor that is gone comes back
    // onto the nearest one).
    if (!shown_.followWindow && shown_.storedPosition) {
        rect.left = shown_.storedPosition->x;
        rect.top = shown_.storedPosition->y;
    }
    moveBar(rect, current);
}

void BarPlacement::coverShown(platform::Size cover) {
    bar_.setSizeLimits({cover.width, cover.width, cover.height, cover.height});
    const platform::Rect current = bar_.geometry();
    moveBar({current.left, current.top, cover.width, cover.height}, current);
    placed_.reset();
}

void BarPlacement::resolutionChanged() {
    if (miniMode_) return;
    const int dpi = bar_.dpi();
    if (appliedDpi_ == 0 || dpi == appliedDpi_) return;
    const platform::Rect current = bar_.geometry();
    moveBar(rescaledForDpi(current, dpi), current);
    appliedDpi_ = dpi;
    placed_.reset();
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
        const std::optional<platform::Rect> window = desktop_.windowRect(target);
        if (!window || !pins_.add(target, *window, bar_.geometry())) return;
    } else if (!pins_.remove(target)) {
        return;
    }
    // Pinned where it stands, or back beside the window; either way the mark shows it at once.
    placeBar(target);
}

void BarPlacement::markPinned(bool pinned) {
    if (pinMarked_ == pinned) return;
    pinMarked_ = pinned;
    bar_.showPinMark(pinned);
}

void BarPlacement::userMoveSizeStarted() { userMoving_ = true; }

void BarPlacement::userMoveSizeEnded() {
    userMoving_ = false;
    // A border drag to the left or the top can take the bar off the screen; that place is never kept.
    const platform::Rect current = bar_.geometry();
    moveBar(current, current);
    storeUserGeometry();
}

void BarPlacement::storeUserGeometry() {
    if (miniMode_) return;
    const platform::Rect bar = bar_.geometry();
    const int dpi = bar_.dpi();
    const presets::StoredSize size{scaleFromDpi(bar.width, dpi), scaleFromDpi(bar.height, dpi)};
    std::optional<platform::Point> position;
    if (!shown_.followWindow) position = platform::Point{bar.left, bar.top};
    if (shown_.storedSize == size && (!position || shown_.storedPosition == position)) return;
    store_.storeBarGeometry(size, position);
}

}  // namespace tolvane::follow
