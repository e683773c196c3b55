#pragma once
// Did-you-mean: the known name closest to a name that is not known.
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::text {

// The candidate closest to name when it is close enough to be a slip: the same letters in
// another case, or a letter or two inserted, deleted, replaced or swapped with its neighbour
// (none for names of one or two characters, one up to five, two beyond). The first of
// equally close candidates wins; nothing when none is close enough.
std::optional<std::u16string_view> nearestName(std::u16string_view name,
                                               const std::vector<std::u16string_view>& candidates);

}  // namespace tolvane::text
