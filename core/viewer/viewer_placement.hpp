#pragma once
// Where a new viewer window opens: beside the window of the process it describes, or
// at the screen's centre, and never exactly on top of a viewer already open.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform/geometry.hpp"

namespace tolvane::viewer {

struct ViewerPlacement {
    platform::Rect workArea;  // of the monitor the viewer opens on
    std::int32_t width = 0;   // the viewer's outer size
    std::int32_t height = 0;
    std::optional<platform::Rect> beside;  // the viewed process's window
    std::vector<platform::Point> others;   // top-left corners of the viewers already open
    std::int32_t step = 0;                 // the cascade's offset, a caption's height
    std::int32_t gap = 0;                  // between the viewer and the window it stands beside
};

// The viewer's top-left corner: right of the described window where it fits, else left of
// it, else against the work area's right edge, at the window's top; the work area's centre
// without one. Moved on by step, right and down, while another viewer stands there (back to
// the work area's corner when that would leave it), and kept inside the work area.
platform::Point placeViewer(const ViewerPlacement& placement);

}  // namespace tolvane::viewer
