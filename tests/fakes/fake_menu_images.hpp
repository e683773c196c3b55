#pragma once
// The menu's image lists as tests need them: each list records its size and the file
// bytes added to it; bytes that start with "not an image" are refused.
#include <map>
#include <string>
#include <vector>

#include "core/menu/menu_images.hpp"

namespace tolvane::fakes {

class FakeMenuImages final : public menu::MenuImages {
public:
    struct List {
        menu::Size imageSize;
        std::vector<std::string> images;  // the bytes of each image, by index
        int resets = 0;
    };
    std::map<menu::ImageListKind, List> lists;

    void reset(menu::ImageListKind list, menu::Size imageSize) override {
        List& target = lists[list];
        target.imageSize = imageSize;
        target.images.clear();
        ++target.resets;
    }
    int add(menu::ImageListKind list, std::string_view fileBytes, std::optional<menu::Color>) override {
        if (fileBytes.starts_with("not an image")) return -1;
        List& target = lists[list];
        target.images.emplace_back(fileBytes);
        return static_cast<int>(target.images.size()) - 1;
    }
};

}  // namespace tolvane::fakes
