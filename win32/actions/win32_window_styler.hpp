#pragma once
// Another application's window made topmost or layered with an alpha.
#include "core/actions/action_ports.hpp"

namespace tolvane::win32 {

class Win32WindowStyler final : public actions::WindowStyler {
public:
    bool isTopmost(platform::WindowId window) const override;
    bool setTopmost(platform::WindowId window, bool topmost) override;
    // Adds WS_EX_LAYERED to the extended style the window has; alpha is clamped to 0..255.
    bool setOpacity(platform::WindowId window, int alpha) override;
};

}  // namespace tolvane::win32
