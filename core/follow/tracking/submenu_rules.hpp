#pragma once
// The subMenu rules of a preset's main document: title patterns, each naming a
// document of the same preset to show while a window with a matching title is in
// front. Patterns are compiled once, when the rules are read; they match as the
// title patterns' defaults say (case-insensitive, multiline).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/patterns/regex/program.hpp"
#include "core/presets/shown_preset.hpp"

namespace tolvane::follow {

class SubMenuRules {
public:
    // Takes the rules of a main document's subMenu object, in document order; a pattern
    // that does not compile stays in the list and never matches.
    void read(const std::vector<presets::SubMenuRule>& rules);

    // The document name of the last rule whose pattern matches the title (empty: the main
    // document); nothing when no pattern matches.
    [[nodiscard]] std::optional<std::u16string> documentFor(std::u16string_view title) const;

    [[nodiscard]] bool empty() const { return rules_.empty(); }

private:
    struct Rule {
        std::optional<patterns::regex::Program> program;
        std::u16string document;
    };
    std::vector<Rule> rules_;
};

}  // namespace tolvane::follow
