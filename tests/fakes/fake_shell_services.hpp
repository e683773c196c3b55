#pragma once
// Records shortcuts and folder requests; writes a marker file for each saved shortcut.
#include <string>
#include <vector>

#include "core/platform/shell_services.hpp"
#include "core/procutil/path_names.hpp"
#include "fakes/fake_file_system.hpp"

namespace tolvane::fakes {

class FakeShellServices final : public platform::ShellServices {
public:
    explicit FakeShellServices(FakeFileSystem* files = nullptr) : files_(files) {}

    std::vector<platform::ShortcutProperties> shortcuts;
    std::vector<std::u16string> shownInFolder;
    bool succeeds = true;

    bool createShortcut(const platform::ShortcutProperties& shortcut) override {
        shortcuts.push_back(shortcut);
        if (succeeds && files_) (void)files_->writeBytes(procutil::withLinkExtension(shortcut.linkPath), "lnk");
        return succeeds;
    }
    bool showInFolder(std::u16string_view path) override {
        shownInFolder.emplace_back(path);
        return succeeds;
    }

private:
    FakeFileSystem* files_;
};

}  // namespace tolvane::fakes
