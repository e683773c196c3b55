#pragma once
// The folders under preset\ on disk: listing them, and moving one to the Recycle Bin.
#include "core/preset_list/preset_list_ports.hpp"

namespace tolvane::win32 {

class Win32PresetFolders final : public preset_list::PresetFolders {
public:
    std::vector<std::u16string> listSubdirectories(std::u16string_view folder) const override;
    // Through the shell, so the user can restore it. Where the folder cannot be recycled (a
    // network drive, a full bin) the shell asks before deleting it for good; the question
    // belongs to this thread's active window.
    bool moveToRecycleBin(std::u16string_view folder) override;
};

}  // namespace tolvane::win32
