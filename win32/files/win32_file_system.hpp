#pragma once
// Whole files through the Win32 file calls. A write goes to a temporary file next
// to the target and replaces it in one step, so a crash never leaves half a file.
#include "core/platform/file_system.hpp"

namespace tolvane::win32 {

class Win32FileSystem final : public platform::FileSystem {
public:
    bool exists(std::u16string_view path) const override;
    std::optional<std::string> readBytes(std::u16string_view path) const override;
    bool writeBytes(std::u16string_view path, std::string_view bytes) override;
    bool copyFolder(std::u16string_view from, std::u16string_view to) override;
    bool createFolder(std::u16string_view path) override;
    std::optional<platform::FileStamp> fileStamp(std::u16string_view path) const override;
};

}  // namespace tolvane::win32
