#include "core/follow/tracking/app_names.hpp"

#include "core/patterns/regex/character_rules.hpp"

namespace tolvane::follow {

bool sameAppName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && patterns::regex::foldCase(a[i]) != patterns::regex::foldCase(b[i])) return false;
    }
    return true;
}

bool listHoldsApp(const settings::TextList& list, std::u16string_view app) {
    for (const auto& entry : list) {
        if (sameAppName(entry, app)) return true;
    }
    return false;
}

}  // namespace tolvane::follow
