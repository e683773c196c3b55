#include "core/patterns/title_pattern.hpp"

#include "core/patterns/regex/regex.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::patterns {
namespace {

// The placeholder word "#引号" that stands for a double quote in a pattern.
constexpr std::u16string_view kQuotePlaceholder = u"#\u5F15\u53F7";

std::u16string replaceQuotePlaceholders(std::u16string_view pattern) {
    std::u16string out;
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kQuotePlaceholder); at != std::u16string_view::npos;
         at = pattern.find(kQuotePlaceholder, from)) {
        out.append(pattern, from, at - from);
        out.push_back(u'"');
        from = at + kQuotePlaceholder.size();
    }
    out.append(pattern, from, std::u16string_view::npos);
    return out;
}

}  // namespace

bool TitlePattern::execute(std::u16string_view pattern, std::u16string_view subject, const PatternOptions& options) {
    hasCollection_ = false;
    matches_.clear();
    groupCount_ = 0;
    pattern_ = options.quotePlaceholder ? replaceQuotePlaceholders(pattern) : std::u16string(pattern);
    subject_ = subject;

    std::optional<regex::Program> program = regex::compilePattern(pattern_, !options.caseSensitive, options.multiline);
    if (!program) return false;

    regex::StepBudget budget{options.stepLimit};
    std::vector<std::vector<std::int32_t>> matches;
    std::vector<std::int32_t> slots;
    std::size_t from = 0;
    while (from <= subject_.size()) {
        regex::SearchResult result = regex::search(*program, subject_, from, budget, slots);
        if (result == regex::SearchResult::LimitReached) return false;
        if (result == regex::SearchResult::NotFound) break;
        matches.push_back(slots);
        if (!options.global) break;
        // After an empty match the next search starts one character later.
        from = static_cast<std::size_t>(slots[1] > slots[0] ? slots[1] : slots[1] + 1);
    }
    matches_ = std::move(matches);
    groupCount_ = program->groupCount;
    hasCollection_ = true;
    return true;
}

std::u16string TitlePattern::patternText() const { return pattern_; }

std::int32_t TitlePattern::matchCount() const { return static_cast<std::int32_t>(matches_.size()); }

std::int32_t TitlePattern::subMatchCount() const { return matches_.empty() ? 0 : groupCount_; }

std::int32_t TitlePattern::byteOffset(std::int32_t index) const {
    return static_cast<std::int32_t>(text::utf16ToCp936(std::u16string_view(subject_).substr(0, index)).size());
}

std::u16string TitlePattern::slice(const std::vector<std::int32_t>& slots, std::int32_t group) const {
    std::int32_t start = slots[2 * group];
    std::int32_t end = slots[2 * group + 1];
    if (start < 0 || end < start) return {};
    return subject_.substr(start, end - start);
}

std::u16string TitlePattern::matchText(std::int32_t n, std::int32_t* position) const {
    return subMatchText(n, 0, position);
}

std::u16string TitlePattern::subMatchText(std::int32_t n, std::int32_t g, std::int32_t* position) const {
    if (position) *position = -1;
    if (n < 1 || n > matchCount() || g < 0 || g > groupCount_) return {};
    const std::vector<std::int32_t>& slots = matches_[n - 1];
    if (slots[2 * g] < 0 || slots[2 * g + 1] < 0) return {};
    if (position) *position = byteOffset(slots[2 * g]);
    return slice(slots, g);
}

std::u16string TitlePattern::replaceMatches(std::u16string_view replacement) const {
    if (!hasCollection_) return {};
    std::u16string out;
    std::int32_t copied = 0;
    for (const std::vector<std::int32_t>& slots : matches_) {
        out.append(subject_, copied, slots[0] - copied);
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char16_t c = replacement[i];
            if (c != u'$' || i + 1 >= replacement.size()) {
                out.push_back(c);
                continue;
            }
            char16_t next = replacement[i + 1];
            if (next == u'$') {
                out.push_back(u'$');
                ++i;
            } else if (next == u'&') {
                out += slice(slots, 0);
                ++i;
            } else if (next == u'`') {
                out.append(subject_, 0, slots[0]);
                ++i;
            } else if (next == u'\'') {
                out.append(subject_, slots[1], std::u16string::npos);
                ++i;
            } else if (next >= u'0' && next <= u'9') {
                std::int32_t one = next - u'0';
                bool twoDigits = i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9';
                std::int32_t two = twoDigits ? one * 10 + (replacement[i + 2] - u'0') : 0;
                if (twoDigits && two >= 1 && two <= groupCount_) {
                    out += slice(slots, two);
                    i += 2;
                } else if (one >= 1 && one <= groupCount_) {
                    out += slice(slots, one);
                    ++i;
                } else {
                    out.push_back(c);
                }
            } else {
                out.push_back(c);
            }
        }
        copied = slots[1];
    }
    out.append(subject_, copied, std::u16string::npos);
    return out;
}

}  // namespace tolvane::patterns
