#pragma once
// Files as the core sees them: whole-file reads and writes of raw bytes, with
// Windows paths (backslashes) in UTF-16.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::platform {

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
    // Replaces the file with bytes; false when it could not be written.
    [[nodiscard]] virtual bool writeBytes(std::u16string_view path, std::string_view bytes) = 0;
};

}  // namespace tolvane::platform
