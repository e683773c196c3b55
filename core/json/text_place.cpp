#include "core/json/text_place.hpp"

#include <limits>

namespace tolvane::json {

TextPlace placeInText(std::u16string_view text, std::size_t position) noexcept {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    TextPlace place;
    const std::size_t end = position < text.size() ? position : text.size();
    for (std::size_t k = 0; k < end; ++k) {
        const char16_t c = text[k];
        if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') continue;  // the LF ends this line
        if (c == u'\n' || c == u'\r') {
            if (place.line < kMost) ++place.line;
            place.column = 1;
        } else if (place.column < kMost) {
            ++place.column;
        }
    }
    return place;
}

}  // namespace tolvane::json
