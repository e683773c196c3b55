#include "core/follow/tracking/submenu_rules.hpp"

#include "core/patterns/regex/regex.hpp"
#include "core/patterns/title_pattern.hpp"

namespace tolvane::follow {
namespace {

// As a title pattern's execute with its defaults and a match count above 0: every
// match of the global search is collected, and a search that runs out of steps fails.
bool matches(const patterns::regex::Program& program, std::u16string_view title) {
    patterns::regex::StepBudget budget{patterns::kTitlePatternStepLimit};
    std::vector<std::int32_t> slots;
    bool found = false;
    std::size_t from = 0;
    while (from <= title.size()) {
        patterns::regex::SearchResult result = patterns::regex::search(program, title, from, budget, slots);
        if (result == patterns::regex::SearchResult::LimitReached) return false;
        if (result == patterns::regex::SearchResult::NotFound) break;
        found = true;
        from = static_cast<std::size_t>(slots[1] > slots[0] ? slots[1] : slots[1] + 1);
    }
    return found;
}

}  // namespace

void SubMenuRules::read(const std::vector<presets::SubMenuRule>& rules) {
    rules_.clear();
    for (const presets::SubMenuRule& rule : rules) {
        rules_.push_back(Rule{patterns::regex::compilePattern(rule.pattern, /*ignoreCase=*/true, /*multiline=*/true),
                              rule.document});
    }
}

std::optional<std::u16string> SubMenuRules::documentFor(std::u16string_view title) const {
    // The last match wins; searching from the end finds it without running the others.
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
        if (rule->program && matches(*rule->program, title)) return rule->document;
    }
    return std::nullopt;
}

}  // namespace tolvane::follow
