#include "core/preset_list/preset_description.hpp"

#include "core/presets/preset_text.hpp"

namespace tolvane::preset_list {
namespace {

constexpr bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

std::u16string descriptionText(std::string_view fileBytes) {
    const std::u16string text = presets::presetTextOf(fileBytes);
    std::u16string line;
    line.reserve(text.size());
    bool blankPending = false;
    for (char16_t c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            blankPending = true;
            continue;
        }
        if (blankPending && !line.empty() && !isBlank(line.back())) line += u' ';
        blankPending = false;
        line += c;
    }
    while (!line.empty() && isBlank(line.back())) line.pop_back();
    const auto first = line.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : line.substr(first);
}

}  // namespace tolvane::preset_list
