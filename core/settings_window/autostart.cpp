#include "core/settings_window/autostart.hpp"

#include <utility>

#include "core/settings_window/md5.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::settings_window {
namespace {

std::u16string_view withoutTrailingBackslashes(std::u16string_view path) {
    while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
    return path;
}

std::u16string ascii(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::u16string autostartLinkName(const AutostartIdentity& identity) {
    const std::string directory = text::utf16ToCp936(withoutTrailingBackslashes(identity.programDirectory));
    return identity.exeName + u"_" + ascii(md5Hex(directory)) + u".lnk";
}

Autostart::Autostart(platform::ShellServices& shell, const platform::FileSystem& files, AutostartIdentity identity)
    : shell_(shell), files_(files), identity_(std::move(identity)) {}

std::optional<std::u16string> Autostart::linkPath() const {
    std::optional<std::u16string> folder = shell_.startupFolder();
    if (!folder || folder->empty()) return std::nullopt;
    return std::u16string(withoutTrailingBackslashes(*folder)) + u"\\" + autostartLinkName(identity_);
}

bool Autostart::enabled() const {
    const std::optional<std::u16string> link = linkPath();
    return link && files_.exists(*link);
}

AutostartChange Autostart::toggle() {
    const std::optional<std::u16string> link = linkPath();
    if (!link) return AutostartChange::NoStartupFolder;
    if (files_.exists(*link))
        return shell_.removeShortcut(*link) ? AutostartChange::Removed : AutostartChange::RemoveFailed;
    platform::ShortcutProperties shortcut;
    shortcut.linkPath = *link;
    shortcut.targetPath =
        std::u16string(withoutTrailingBackslashes(identity_.programDirectory)) + u"\\" + identity_.exeName;
    shortcut.description = kAutostartDescription;
    return shell_.createShortcut(shortcut) ? AutostartChange::Created : AutostartChange::CreateFailed;
}

}  // namespace tolvane::settings_window
