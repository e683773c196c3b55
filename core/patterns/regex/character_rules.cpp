#include "core/patterns/regex/character_rules.hpp"

#include <algorithm>

namespace tolvane::patterns::regex {

char16_t foldCase(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs: even upper, odd lower from U+0100; odd upper, even lower in U+0139-U+0148 and U+0179-U+017E.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 32);
    return c;
}

char16_t lowerCase(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
    return c;
}

void CharSet::add(char16_t first, char16_t last) { ranges_.emplace_back(first, last); }

void CharSet::addSet(const CharSet& other) {
    if (!other.negated_) {
        ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end());
        return;
    }
    // The complement of the other set's ranges (they are finished: sorted and merged).
    std::uint32_t next = 0;
    for (const CharRange& range : other.ranges_) {
        if (range.first > next) add(static_cast<char16_t>(next), static_cast<char16_t>(range.first - 1));
        next = static_cast<std::uint32_t>(range.second) + 1;
    }
    if (next <= 0xFFFF) add(static_cast<char16_t>(next), 0xFFFF);
}

void CharSet::finish() {
    std::sort(ranges_.begin(), ranges_.end());
    std::vector<CharRange> merged;
    for (const CharRange& range : ranges_) {
        if (!merged.empty() &&
            static_cast<std::uint32_t>(range.first) <= static_cast<std::uint32_t>(merged.back().second) + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    ranges_ = std::move(merged);
}

bool CharSet::inRanges(char16_t c) const {
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), c,
                               [](char16_t value, const CharRange& range) { return value < range.first; });
    return it != ranges_.begin() && c <= std::prev(it)->second;
}

bool CharSet::contains(char16_t c, bool ignoreCase) const {
    bool found = inRanges(c) || (ignoreCase && (inRanges(foldCase(c)) || inRanges(lowerCase(c))));
    return found != negated_;
}

CharSet classEscapeSet(char16_t letter) {
    CharSet set;
    switch (letter) {
        case u'd':
        case u'D':
            set.add(u'0', u'9');
            break;
        case u'w':
        case u'W':
            set.add(u'0', u'9');
            set.add(u'A', u'Z');
            set.add(u'_', u'_');
            set.add(u'a', u'z');
            break;
        default:
            set.add(0x09, 0x0D);
            set.add(0x20, 0x20);
            set.add(0xA0, 0xA0);
            set.add(0x1680, 0x1680);
            set.add(0x2000, 0x200A);
            set.add(0x2028, 0x2029);
            set.add(0x202F, 0x202F);
            set.add(0x205F, 0x205F);
            set.add(0x3000, 0x3000);
            set.add(0xFEFF, 0xFEFF);
            break;
    }
    set.finish();
    if (letter == u'D' || letter == u'W' || letter == u'S') set.negate();
    return set;
}

}  // namespace tolvane::patterns::regex
