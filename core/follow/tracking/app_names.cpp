#include "core/follow/tracking/app_names.hpp"

#include "core/follow/regex/character_rules.hpp"

namespace tolvane::follow {

bool sameAppName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && regex::foldCase(a[i]) != regex::foldCase(b[i])) return false;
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
