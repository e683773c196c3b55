#pragma once
// What the bar's owner asks of the bar's windows beyond where the bar stands: the
// short notice beside it, mini mode's cover picture, the end of the program and the
// debug log.
#include <string_view>

#include "core/platform/geometry.hpp"

namespace tolvane::platform {

class BarView {
public:
    BarView() = default;
    BarView(const BarView&) = delete;
    BarView& operator=(const BarView&) = delete;
    virtual ~BarView() = default;

    // Shows the tip (tooltip markup) beside the bar, replacing one shown; it stays until hideNotice.
    virtual void showNotice(std::u16string_view markup) = 0;
    virtual void hideNotice() = 0;
    // Shows the cover picture decoded from the bytes in place of the menu, or the built-in
    // cover when they are not an image; returns the picture's size in pixels (never 0 x 0).
    [[nodiscard]] virtual Size showCover(std::string_view imageBytes) = 0;
    // Shows the menu again in place of the cover.
    virtual void hideCover() = 0;
    // Draws the thin coloured frame of edit mode around the menu, or takes it away.
    virtual void showEditFrame(bool on) = 0;
    // The bar's name as screen readers and automation read it (the preset and the program).
    virtual void nameBar(std::u16string_view name) = 0;
    // Ends the program in order: the bar window goes, and the message loop with it.
    virtual void close() = 0;
    // A line for whoever reads the debug log.
    virtual void log(std::u16string_view line) = 0;
};

}  // namespace tolvane::platform
