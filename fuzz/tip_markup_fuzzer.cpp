// Feeds arbitrary text to the tooltip markup parser, one input byte per UTF-16 unit
// (so seeds stay readable). Besides the sanitizers, the target checks the runs' shape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/menu/tip_markup.hpp"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkColor(const std::optional<tolvane::menu::Color>& color) { check(!color || *color <= 0xFFFFFF); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string markup(data, data + size);
    const tolvane::menu::TipContent tip = tolvane::menu::parseTipMarkup(markup);
    std::size_t total = 0;
    for (std::size_t i = 0; i < tip.runs.size(); ++i) {
        const tolvane::menu::TipRun& run = tip.runs[i];
        // Only a last run may be empty, and then it carries trailing breaks.
        check(!run.text.empty() || (i + 1 == tip.runs.size() && run.lineBreaksBefore > 0));
        check(run.lineBreaksBefore >= 0 && static_cast<std::size_t>(run.lineBreaksBefore) <= size);
        checkColor(run.color);
        total += run.text.size();
    }
    check(total <= size);
    checkColor(tip.backColor);
    checkColor(tip.borderColor);
    return 0;
}
