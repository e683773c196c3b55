#pragma once
// Character rules of the pattern dialect: case folding, line terminators, word
// characters and the sets behind \d \w \s. Texts are UTF-16 code units.
#include <cstdint>
#include <utility>
#include <vector>

namespace tolvane::patterns::regex {

// The upper-case partner of a letter (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic and fullwidth Latin); other characters are returned unchanged.
char16_t foldCase(char16_t c);

// The lower-case partner of a letter of the same ranges; others unchanged.
char16_t lowerCase(char16_t c);

// Line feed, carriage return, line separator, paragraph separator.
constexpr bool isLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// The characters of \w: ASCII letters, digits and underscore.
constexpr bool isWordCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

using CharRange = std::pair<char16_t, char16_t>;

// A bracket class or class escape: sorted, non-overlapping ranges, possibly negated.
class CharSet {
public:
    // Adds the characters first..last (inclusive).
    void add(char16_t first, char16_t last);
    // Adds every character of another set (as matched, negation included).
    void addSet(const CharSet& other);
    void negate() { negated_ = !negated_; }
    // Sorts and merges the ranges; call once after the last add.
    void finish();
    // Whether c belongs to the set; ignoring case, any case partner of c counts.
    bool contains(char16_t c, bool ignoreCase) const;

private:
    bool inRanges(char16_t c) const;
    std::vector<CharRange> ranges_;
    bool negated_ = false;
};

// The set of a class escape letter: d, D, w, W, s or S.
CharSet classEscapeSet(char16_t letter);

// Whether the letter names a class escape (d D w W s S).
constexpr bool isClassEscapeLetter(char16_t c) {
    return c == u'd' || c == u'D' || c == u'w' || c == u'W' || c == u's' || c == u'S';
}

}  // namespace tolvane::patterns::regex
