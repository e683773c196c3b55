#pragma once
// Where the bar stands and how large it is: beside the window it follows (at the
// offsets of the shown preset, or at the rectangle pinned for that window), always
// inside the work area of a monitor, at the preset's size scaled to the monitor's
// resolution. This is the one writer of the bar's geometry and size limits; the
// preset's geometry is written back only for changes the user makes.
#include <cstdint>
#include <optional>

#include "core/follow/placement/pin_table.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"
#include "core/presets/shown_preset.hpp"

namespace tolvane::follow {

struct PlacementPorts {
    const platform::Desktop& desktop;
    platform::BarWindowPort& bar;
    presets::BarGeometryStore& store;  // where the geometry the user gives the bar goes
};

class BarPlacement {
public:
    // shown: the shown preset as the presets publish it; miniMode is the shell's flag:
    // while it is set the bar keeps the cover's size and nothing is stored.
    BarPlacement(PlacementPorts ports, const presets::ShownPreset& shown, const bool& miniMode);

    // Puts the bar beside the window and shows it. Does nothing when nothing it depends on
    // changed, and otherwise moves and sizes the bar in one call. A window without area
    // leaves the bar as it is; with followWindow false the bar only shows where it stands.
    void placeBar(platform::WindowId window);

    // Another document is shown, or the shown one was read again: the bar takes its
    // size limits and stored geometry (applyWindowGeometry), and the next placement
    // runs whatever it depends on.
    void presetShown();

    // Gives the bar the preset's size limits and stored size (and, with followWindow
    // false, its stored position), scaled to the bar's monitor; the following placement
    // puts it beside the target. Not in mini mode, where the bar keeps the cover's size.
    void applyWindowGeometry();

    // Mini mode began: the bar takes the cover's size and no other (the user cannot size
    // it), and the next placement puts it beside its target. Leaving mini mode is
    // applyWindowGeometry.
    void coverShown(platform::Size cover);

    // The bar's monitor has another resolution: the limits and the bar's size are scaled
    // to it at once, and the next placement puts the bar beside its target again.
    void resolutionChanged();

    // Moves and sizes the bar; omitted values stay as they are. The bar stays on a screen.
    void moveWindowTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top,
                      std::optional<std::int32_t> width = std::nullopt,
                      std::optional<std::int32_t> height = std::nullopt);

    // Pins the bar's place to the target, relative to the target's rectangle (when it has
    // no pin yet; its size stays the preset's, or the cover's), or removes the target's pin
    // and places the bar beside it again. The bar marks a pinned place while it stands there.
    void setPin(platform::WindowId target, bool pin);
    [[nodiscard]] bool pinned(platform::WindowId window) const { return pins_.find(window).has_value(); }
    [[nodiscard]] const PinTable& pins() const { return pins_; }

    // The user started moving or sizing the bar by its frame or its top band; the bar is
    // not placed until the gesture ends.
    void userMoveSizeStarted();
    // The gesture ended: the bar comes back inside the work area where the gesture took
    // it out, and the geometry the user made is stored.
    void userMoveSizeEnded();

    // The bar's rectangle now is one the user made: stores it into the preset when a
    // stored value differs (the position only with followWindow false).
    void storeUserGeometry();

private:
    // What a placement depends on; the same inputs give the same placement.
    struct Inputs {
        platform::WindowId window = platform::WindowId::None;
        platform::Rect target;  // the followed window
        bool pinned = false;
        platform::Rect bar;
        int dpi = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    [[nodiscard]] platform::Rect rescaledForDpi(const platform::Rect& bar, int dpi);
    [[nodiscard]] std::int32_t autoHeight(platform::WindowId window, std::int32_t barHeight, std::int32_t targetHeight,
                                          bool& shrunk);
    [[nodiscard]] std::int32_t offset(bool xAxis, const platform::Rect& target, std::int32_t barSize) const;
    [[nodiscard]] platform::SizeLimits limitsAt(int dpi) const;
    void show(bool shown);
    // Moves the bar there, kept on a screen; one call, none when it stands there already.
    void moveBar(const platform::Rect& rect, const platform::Rect& current);
    void dropPinsOfClosedWindows();
    // Shows or hides the bar's pin mark; one call per change.
    void markPinned(bool pinned);

    const platform::Desktop& desktop_;
    platform::BarWindowPort& bar_;
    presets::BarGeometryStore& store_;
    const presets::ShownPreset& shown_;
    const bool& miniMode_;

    PinTable pins_;
    bool pinMarked_ = false;        // the bar shows its pin mark
    std::optional<Inputs> placed_;  // the inputs of the last placement
    int appliedDpi_ = 0;            // the resolution the bar's size was made for; 0 before the first
    platform::WindowId autoHeightWindow_ = platform::WindowId::None;
    std::int32_t rememberedHeight_ = 0;
    bool userMoving_ = false;
};

}  // namespace tolvane::follow
