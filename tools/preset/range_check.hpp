#pragma once
// The checks of a document's numbers: values the bar takes as another value (an opacity
// of 0 as opaque, an icon side of 1000 as 256), limits that cannot all hold, and a stored
// size the limits change.
#include <string>
#include <vector>

#include "core/json/json_document.hpp"

namespace tolvane::preset {

// A finding about the value at a path of the document ("opacity", "window.w").
struct ValueFinding {
    std::u16string path;
    std::string message;
};

// The numbers of a preset document outside the range the bar takes them in, in key order.
std::vector<ValueFinding> rangeFindings(const json::JsonDocument& document);

}  // namespace tolvane::preset
