#pragma once
// The files of a preset folder as the checks see them: whether a file a document
// names is there, its first bytes (to tell what kind of image it holds), and which
// files there are, so that a missing name can be matched to the one the author meant.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

class PresetFiles {
public:
    virtual ~PresetFiles() = default;

    // Whether the file exists, named relative to the preset folder as a document names
    // it ("icons/save.png", "icons\\save.png", "brush.json").
    virtual bool exists(std::u16string_view relativeName) const = 0;

    // The file's first bytes, at most count of them; nothing when it cannot be read.
    virtual std::optional<std::string> leadingBytes(std::u16string_view relativeName, std::size_t count) const = 0;

    // Every file of the folder and its subfolders, named relative to it with "/".
    virtual std::vector<std::u16string> names() const = 0;
};

// The files of a folder on disk (its name in UTF-8).
class FolderFiles : public PresetFiles {
public:
    explicit FolderFiles(std::string folderUtf8) : folder_(std::move(folderUtf8)) {}

    bool exists(std::u16string_view relativeName) const override;
    std::optional<std::string> leadingBytes(std::u16string_view relativeName, std::size_t count) const override;
    std::vector<std::u16string> names() const override;

private:
    std::string folder_;
};

}  // namespace tolvane::preset
