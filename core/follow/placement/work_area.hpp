#pragma once
// Keeping the bar on a screen: monitors left of or above the primary one have
// negative coordinates, and a monitor may be gone since a position was stored.
#include <vector>

#include "core/platform/desktop.hpp"
#include "core/platform/geometry.hpp"

namespace tolvane::follow {

// The rectangle moved, not resized, into the work area of the monitor it is on (the one
// it overlaps most, or the nearest when it overlaps none); its left and top edges win
// when it is larger than that work area. Unchanged when no monitor is known.
[[nodiscard]] platform::Rect keepInsideWorkArea(const platform::Rect& rect,
                                                const std::vector<platform::Monitor>& monitors);

}  // namespace tolvane::follow
