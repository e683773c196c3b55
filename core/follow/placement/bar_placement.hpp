#pragma once
// Where the bar stands and how large it is: beside the window it follows (at the
// offsets of the shown preset, or at the rectangle pinned for that window), always
// inside the work area of a monitor, at the preset's size scaled to the monitor's
// resolution. The preset's geometry is written back only for changes the user makes.
#include <cstdint>
#include <optional>

#include "core/follow/placement/pin_table.hpp"
#include "core/follow/shown_document.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/desktop.hpp"

namespace tolvane::follow {

struct PlacementPorts {
    const platform::Desktop& desktop;
    platform::BarWindowPort& bar;
    ShownDocument& document;
};

class BarPlacement {
public:
    // miniMode is the shell's flag: while it is set the bar keeps the cover's size.
    BarPlacement(PlacementPorts ports, const bool& miniMode);

    // Puts the bar beside the window and shows it. Does nothing when nothing it depends on
    // changed, and otherwise moves and sizes the bar in one call. A window without area
    // leaves the bar as it is; with followWindow false the bar only shows where it stands.
    void placeBar(platform::WindowId window);

    // Gives the bar the preset's stored size (and, with followWindow false, its stored
    // position); the following placement puts it beside the target. Called after a load.
    void applyWindowGeometry();

    // Moves and sizes the bar; omitted values stay as they are. The bar stays on a screen.
    void moveWindowTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top,
                      std::optional<std::int32_t> width = std::nullopt,
                      std::optional<std::int32_t> height = std::nullopt);

    // Pins the bar where it stands to the target (when it has no pin yet), or removes the
    // target's pin and places the bar beside it again.
    void setPin(platform::WindowId target, bool pin);
    [[nodiscard]] bool pinned(platform::WindowId window) const { return pins_.find(window).has_value(); }
    [[nodiscard]] const PinTable& pins() const { return pins_; }

    // The user started moving or sizing the bar by its frame or its top band; the bar is
    // not placed until the gesture ends.
    void userMoveSizeStarted();
    // The gesture ended: the geometry the user made is stored.
    void userMoveSizeEnded();

    // The bar's rectangle now is one the user made: stores it into the preset when a
    // stored value differs (the position only with followWindow false).
    void storeUserGeometry();

private:
    // What a placement depends on; the same inputs give the same placement.
    struct Inputs {
        platform::WindowId window = platform::WindowId::None;
        platform::Rect target;  // the followed window, or the pinned rectangle
        bool pinned = false;
        platform::Rect bar;
        std::uint64_t revision = 0;
        int dpi = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    [[nodiscard]] platform::Rect rescaledForDpi(const platform::Rect& bar, int dpi);
    // What the document says about following, read again when it changes.
    struct DocumentChoices {
        std::uint64_t revision = 0;
        bool followWindow = false;
        bool autoHeight = false;
    };

    [[nodiscard]] const DocumentChoices& choices();
    [[nodiscard]] std::int32_t autoHeight(platform::WindowId window, std::int32_t barHeight, std::int32_t targetHeight,
                                          bool& shrunk);
    [[nodiscard]] std::int32_t offset(bool xAxis, const platform::Rect& target, std::int32_t barSize) const;
    [[nodiscard]] platform::SizeLimits limitsAt(int dpi) const;
    void show(bool shown);
    // Moves the bar there, kept on a screen; one call, none when it stands there already.
    void moveBar(const platform::Rect& rect, const platform::Rect& current);
    void dropPinsOfClosedWindows();

    const platform::Desktop& desktop_;
    platform::BarWindowPort& bar_;
    ShownDocument& document_;
    const bool& miniMode_;

    PinTable pins_;
    std::optional<Inputs> placed_;  // the inputs of the last placement
    std::optional<DocumentChoices> choices_;
    int appliedDpi_ = 0;  // the resolution the bar's size was made for; 0 before the first
    platform::WindowId autoHeightWindow_ = platform::WindowId::None;
    std::int32_t rememberedHeight_ = 0;
    bool userMoving_ = false;
};

}  // namespace tolvane::follow
