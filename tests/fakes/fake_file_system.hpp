#pragma once
// In-memory files keyed by path; writes can be made to fail per path, and reads too.
// A file's stamp changes with every write and every edit().
#include <map>
#include <set>
#include <string>

#include "core/platform/file_system.hpp"

namespace tolvane::fakes {

class FakeFileSystem final : public platform::FileSystem {
public:
    std::map<std::u16string, std::string, std::less<>> files;
    std::set<std::u16string, std::less<>> readOnly;    // paths whose writes fail, leaving the file as it was
    std::set<std::u16string, std::less<>> unreadable;  // paths whose reads fail although the file exists
    int writeCount = 0;

    bool exists(std::u16string_view path) const override { return files.find(path) != files.end(); }
    std::optional<std::string> readBytes(std::u16string_view path) const override {
        auto it = files.find(path);
        if (it == files.end() || unreadable.count(path)) return std::nullopt;
        return it->second;
    }
    bool writeBytes(std::u16string_view path, std::string_view bytes) override {
        ++writeCount;
        if (readOnly.count(std::u16string(path))) return false;
        edit(path, bytes);
        return true;
    }
    std::optional<platform::FileStamp> fileStamp(std::u16string_view path) const override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        auto version = versions_.find(path);
        return platform::FileStamp{version == versions_.end() ? 0 : version->second, it->second.size()};
    }

    // Another program (an editor) replaces the file: its content and its stamp change.
    void edit(std::u16string_view path, std::string_view bytes) {
        files[std::u16string(path)] = std::string(bytes);
        ++versions_[std::u16string(path)];
    }

private:
    std::map<std::u16string, std::int64_t, std::less<>> versions_;
};

}  // namespace tolvane::fakes
