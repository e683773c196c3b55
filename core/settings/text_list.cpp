#include "core/settings/text_list.hpp"

namespace tolvane::settings {

TextList splitList(std::u16string_view text, std::u16string_view separator) {
    TextList list;
    if (text.empty()) return list;
    if (separator.empty()) {
        list.emplace_back(text);
        return list;
    }
    std::size_t start = 0;
    for (std::size_t hit = text.find(separator); hit != std::u16string_view::npos; hit = text.find(separator, start)) {
        list.emplace_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    if (start < text.size()) list.emplace_back(text.substr(start));
    return list;
}

std::u16string joinList(const TextList& list, std::u16string_view separator) {
    if (separator.empty()) separator = u",";
    std::u16string joined;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) joined += separator;
        joined += list[i];
    }
    return joined;
}

int findInList(const TextList& list, std::u16string_view text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int>(i) + 1;
    return -1;
}

}  // namespace tolvane::settings
