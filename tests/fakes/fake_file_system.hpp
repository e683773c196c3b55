#pragma once
// In-memory files keyed by path; writes can be made to fail per path.
#include <map>
#include <set>
#include <string>

#include "core/platform/file_system.hpp"

namespace tolvane::fakes {

class FakeFileSystem final : public platform::FileSystem {
public:
    std::map<std::u16string, std::string, std::less<>> files;
    std::set<std::u16string, std::less<>> readOnly;  // paths whose writes fail
    int writeCount = 0;

    bool exists(std::u16string_view path) const override { return files.find(path) != files.end(); }
    std::optional<std::string> readBytes(std::u16string_view path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool writeBytes(std::u16string_view path, std::string_view bytes) override {
        ++writeCount;
        if (readOnly.count(std::u16string(path))) return false;
        files[std::u16string(path)] = std::string(bytes);
        return true;
    }
};

}  // namespace tolvane::fakes
