#pragma once
// Title patterns: regular expressions (the ECMAScript 3 dialect of the scripting
// regular-expression object) matched against window titles by our own engine, so
// every build behaves alike. The work of one execution is capped; a search that
// reaches the cap counts as a failed execution. Nothing throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::patterns {

// Machine steps one execution may take: a few milliseconds, several times what a
// plain pattern needs over a 100,000-character title.
inline constexpr std::uint64_t kTitlePatternStepLimit = 2000000;

// The flags of execute; the defaults are those the tracker uses.
struct PatternOptions {
    bool caseSensitive = false;
    bool multiline = true;
    bool global = true;
    bool quotePlaceholder = false;  // "#引号" in the pattern stands for a double quote
    std::uint64_t stepLimit = kTitlePatternStepLimit;
};

class TitlePattern {
public:
    // Matches pattern against subject, replacing the results of any earlier call.
    // True when the matches were collected (possibly none); false for a malformed
    // pattern or a search that reached the step limit.
    bool execute(std::u16string_view pattern, std::u16string_view subject, const PatternOptions& options = {});

    // The pattern of the last execute (placeholders replaced); empty before the first.
    std::u16string patternText() const;

    // The subject of the last successful execute with its matches replaced by
    // replacement ($& $` $' $1..$99 $$ as usual); empty when there are no results.
    std::u16string replaceMatches(std::u16string_view replacement) const;

    // The number of matches; 0 when there are no results.
    std::int32_t matchCount() const;

    // The text of match n (1-based); position, when given, receives its 0-based byte
    // offset in the code page 936 form of the subject. Empty and -1 when there is no match n.
    std::u16string matchText(std::int32_t n, std::int32_t* position = nullptr) const;

    // Group g (1-based) of match n (1-based); empty and position -1 when the group took
    // no part or does not exist.
    std::u16string subMatchText(std::int32_t n, std::int32_t g, std::int32_t* position = nullptr) const;

    // The number of groups of the first match; 0 when there is none.
    std::int32_t subMatchCount() const;

private:
    std::int32_t byteOffset(std::int32_t index) const;
    std::u16string slice(const std::vector<std::int32_t>& slots, std::int32_t group) const;

    bool hasCollection_ = false;
    std::u16string pattern_;
    std::u16string subject_;
    std::int32_t groupCount_ = 0;
    std::vector<std::vector<std::int32_t>> matches_;  // capture slots per match
};

}  // namespace tolvane::patterns
