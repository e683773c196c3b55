#include "core/actions/opacity_cycle.hpp"

namespace tolvane::actions {

int OpacityCycle::next(std::u16string_view application) {
    if (application != application_) {
        application_ = std::u16string(application);
        alpha_ = kOpaqueAlpha;
    }
    alpha_ -= kOpacityStep;
    if (alpha_ <= 0) alpha_ = kOpaqueAlpha;
    return alpha_;
}

}  // namespace tolvane::actions
