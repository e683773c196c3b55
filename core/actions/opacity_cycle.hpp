#pragma once
// The "window||opacity" steps: each click makes the application's window 25 alpha
// steps more transparent, back to opaque after the most transparent step.
#include <string>
#include <string_view>

namespace tolvane::actions {

inline constexpr int kOpaqueAlpha = 255;
inline constexpr int kOpacityStep = 25;

class OpacityCycle {
public:
    // The alpha for the next step on a window of the application (its executable file
    // name); another application than the last one starts again from opaque.
    [[nodiscard]] int next(std::u16string_view application);

private:
    std::u16string application_;
    int alpha_ = 0;
};

}  // namespace tolvane::actions
