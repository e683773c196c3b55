#include "core/preset_list/natural_order.hpp"

#include <cstddef>

namespace tolvane::preset_list {
namespace {

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blanks, controls and ASCII punctuation: these sort before numbers and letters.
constexpr bool isMark(char16_t c) {
    return c < 0x80 && !isDigit(c) && !(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z');
}

// The character a letter compares as: the lower case of Latin letters, full-width ones included.
constexpr char16_t folded(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= u'\uFF21' && c <= u'\uFF3A') return static_cast<char16_t>(c + 0x20);  // Ａ..Ｚ
    return c;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Compares the digit runs starting at a[i] and b[j] by value, and moves past them.
int compareNumbers(std::u16string_view a, std::size_t& i, std::u16string_view b, std::size_t& j) {
    while (i < a.size() && a[i] == u'0') ++i;
    while (j < b.size() && b[j] == u'0') ++j;
    const std::size_t aStart = i, bStart = j;
    while (i < a.size() && isDigit(a[i])) ++i;
    while (j < b.size() && isDigit(b[j])) ++j;
    // Without leading zeros, the longer run is the larger number: no run overflows.
    if (i - aStart != j - bStart) return i - aStart < j - bStart ? -1 : 1;
    return sign(a.substr(aStart, i - aStart).compare(b.substr(bStart, j - bStart)));
}

// Sorting class of a character: marks, then numbers, then the rest.
int classOf(char16_t c) { return isMark(c) ? 0 : isDigit(c) ? 1 : 2; }

// The order by value and folded case alone; 0 for names that differ only in zeros or case.
int compareLoosely(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t x = a[i], y = b[j];
        if (classOf(x) != classOf(y)) return classOf(x) < classOf(y) ? -1 : 1;
        if (isDigit(x)) {
            if (int order = compareNumbers(a, i, b, j)) return order;
            continue;
        }
        if (folded(x) != folded(y)) return folded(x) < folded(y) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

int compareNaturally(std::u16string_view a, std::u16string_view b) {
    if (int order = compareLoosely(a, b)) return order;
    return sign(a.compare(b));
}

}  // namespace tolvane::preset_list
