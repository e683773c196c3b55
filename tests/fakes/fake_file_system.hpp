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
    std::set<std::u16string, std::less<>> readOnly;       // paths whose writes fail, leaving the file as it was
    std::set<std::u16string, std::less<>> unreadable;     // paths whose reads fail although the file exists
    std::set<std::u16string, std::less<>> folders;        // folders made empty, by createFolder
    std::set<std::u16string, std::less<>> lockedFolders;  // paths where createFolder fails
    int writeCount = 0;
    mutable int readCount = 0;  // whole-file reads

    // A folder exists while a file lies in it, or once createFolder made it.
    bool exists(std::u16string_view path) const override {
        if (files.find(path) != files.end() || folders.find(path) != folders.end()) return true;
        const std::u16string folder = std::u16string(path) + u"\\";
        auto it = files.lower_bound(folder);
        return it != files.end() && it->first.starts_with(folder);
    }
    std::optional<std::string> readBytes(std::u16string_view path) const override {
        ++readCount;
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
    bool copyFolder(std::u16string_view from, std::u16string_view to) override {
        if (exists(to) || !exists(from)) return false;
        const std::u16string source = std::u16string(from) + u"\\";
        std::map<std::u16string, std::string, std::less<>> copies;
        for (auto it = files.lower_bound(source); it != files.end() && it->first.starts_with(source); ++it) {
            if (unreadable.count(it->first)) return false;
            copies[std::u16string(to) + u"\\" + it->first.substr(source.size())] = it->second;
        }
        for (auto& [path, bytes] : copies) edit(path, bytes);
        return true;
    }
    // The parent must exist, as on Windows; a file in the way fails.
    bool createFolder(std::u16string_view path) override {
        if (files.find(path) != files.end() || lockedFolders.count(path)) return false;
        if (exists(path)) return true;
        const auto slash = path.find_last_of(u'\\');
        if (slash != std::u16string_view::npos && slash > 2 && !exists(path.substr(0, slash))) return false;
        folders.emplace(path);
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
