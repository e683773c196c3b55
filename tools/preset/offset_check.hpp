#pragma once
// The checks of an offsetX or offsetY text: the parts the bar drops or cuts without a
// word, and a text that gives no number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/offset_expression.hpp"

namespace tolvane::preset {

// The place the bar is tried at: offset expressions are evaluated with this window and bar.
struct SampleGeometry {
    std::int32_t left = 100, top = 100, width = 800, height = 600;
    std::int32_t barWidth = 64, barHeight = 300;
};

// One message per part the bar reads otherwise than written, each ending with what the bar
// computes for the whole text with the sample geometry, or else one message saying that
// the text does not evaluate; none for a sound text. With partsOnly, just the parts.
std::vector<std::string> offsetMessages(std::u16string_view expression, expressions::OffsetAxis axis,
                                        const SampleGeometry& sample, bool partsOnly = false);

}  // namespace tolvane::preset
