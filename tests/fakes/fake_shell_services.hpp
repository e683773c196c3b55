#pragma once
// Records shortcuts and folder requests; writes a marker file for each saved shortcut and
// erases it for each removed one.
#include <optional>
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
    std::vector<std::u16string> removed;  // paths asked to be removed, as given
    std::optional<std::u16string> startup =
        u"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup";
    bool succeeds = true;
    bool removeSucceeds = true;

    bool createShortcut(const platform::ShortcutProperties& shortcut) override {
        shortcuts.push_back(shortcut);
        if (succeeds && files_) (void)files_->writeBytes(procutil::withLinkExtension(shortcut.linkPath), "lnk");
        return succeeds;
    }
    bool removeShortcut(std::u16string_view linkPath) override {
        removed.emplace_back(linkPath);
        if (!removeSucceeds || !files_) return removeSucceeds;
        return files_->files.erase(procutil::withLinkExtension(linkPath)) > 0;
    }
    std::optional<std::u16string> startupFolder() const override { return startup; }
    bool showInFolder(std::u16string_view path) override {
        shownInFolder.emplace_back(path);
        return succeeds;
    }

private:
    FakeFileSystem* files_;
};

}  // namespace tolvane::fakes
