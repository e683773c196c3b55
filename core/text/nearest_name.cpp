#include "core/text/nearest_name.hpp"

#include <algorithm>

namespace tolvane::text {
namespace {

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Insertions, deletions, replacements and swaps of neighbours between a and b, ignoring ASCII case.
std::size_t editDistance(std::u16string_view a, std::u16string_view b) {
    const std::size_t columns = b.size() + 1;
    std::vector<std::size_t> d((a.size() + 1) * columns);
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
    for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

// Short names get fewer edits, so that "w" never suggests "h".
std::size_t allowedEdits(std::u16string_view name) {
    if (name.size() <= 2) return 0;
    return name.size() <= 5 ? 1 : 2;
}

}  // namespace

std::optional<std::u16string_view> nearestName(std::u16string_view name,
                                               const std::vector<std::u16string_view>& candidates) {
    std::optional<std::u16string_view> nearest;
    std::size_t best = allowedEdits(name) + 1;
    for (std::u16string_view candidate : candidates) {
        // Far longer or shorter candidates cannot be close; skipping them keeps long lists cheap.
        std::size_t gap =
            candidate.size() > name.size() ? candidate.size() - name.size() : name.size() - candidate.size();
        if (gap >= best) continue;
        std::size_t distance = editDistance(name, candidate);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

}  // namespace tolvane::text
