#pragma once
// Files as the core sees them: whole-file reads and writes of raw bytes, with
// Windows paths (backslashes) in UTF-16.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::platform {

// What tells one version of a file from the next without reading it.
struct FileStamp {
    std::int64_t writeTime = 0;  // last write, in the system's own units
    std::uint64_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class FileSystem {
public:
    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
    virtual ~FileSystem() = default;

    // True when a file or directory exists at path.
    [[nodiscard]] virtual bool exists(std::u16string_view path) const = 0;
    // The whole file, or nothing when it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> readBytes(std::u16string_view path) const = 0;
    // Replaces the file with bytes in one step (a flushed temporary file in the same folder
    // takes its place); false when that failed, and the old file is then intact.
    [[nodiscard]] virtual bool writeBytes(std::u16string_view path, std::string_view bytes) = 0;
    // Copies the folder and everything in it to a new folder at to, in one step (a copy
    // made beside it is renamed into place); false, with nothing made, when something
    // already is at to or any part could not be copied.
    [[nodiscard]] virtual bool copyFolder(std::u16string_view from, std::u16string_view to) = 0;
    // Makes the folder when missing (its parent must exist); true when it exists afterwards.
    [[nodiscard]] virtual bool createFolder(std::u16string_view path) = 0;
    // The file's last write time and size; nothing when there is no file at path.
    [[nodiscard]] virtual std::optional<FileStamp> fileStamp(std::u16string_view path) const = 0;
};

}  // namespace tolvane::platform
