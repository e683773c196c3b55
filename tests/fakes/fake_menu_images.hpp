#pragma once
// The menu's image lists as tests need them: each list records its size and the file
// bytes added to it; bytes that start with "not an image" are refused. A file is read
// every time it is added, and its path and stamp are recorded.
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
    struct AddedFile {
        std::u16string path;
        platform::FileStamp stamp;
        friend bool operator==(const AddedFile&, const AddedFile&) = default;
    };
    std::map<menu::ImageListKind, List> lists;
    std::vector<AddedFile> files;  // every file added, in order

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
    int addFile(menu::ImageListKind list, const menu::ImageFile& file,
                std::optional<menu::Color> transparent) override {
        files.push_back({std::u16string(file.path), file.stamp});
        std::optional<std::string> bytes = file.read ? file.read() : std::nullopt;
        return bytes ? add(list, *bytes, transparent) : -1;
    }
};

}  // namespace tolvane::fakes
