#include "win32/procutil/win32_shell_services.hpp"

#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "core/procutil/path_names.hpp"
#include "win32/base/com.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

bool given(const std::optional<std::u16string>& text) { return text && !text->empty(); }

// Hot key text such as "Ctrl+Alt+T" as the link object's WORD (modifiers high, key low).
WORD parseHotkey(std::u16string_view text) {
    BYTE modifiers = 0;
    BYTE key = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t plus = text.find(u'+', start);
        std::u16string_view part =
            text.substr(start, plus == std::u16string_view::npos ? std::u16string_view::npos : plus - start);
        std::wstring upper = toWide(part);
        for (auto& c : upper) c = static_cast<wchar_t>(::towupper(c));
        if (upper == L"CTRL")
            modifiers |= HOTKEYF_CONTROL;
        else if (upper == L"ALT")
            modifiers |= HOTKEYF_ALT;
        else if (upper == L"SHIFT")
            modifiers |= HOTKEYF_SHIFT;
        else if (upper.size() == 1)
            key = static_cast<BYTE>(upper[0]);
        else if (upper.size() >= 2 && upper[0] == L'F')
            key = static_cast<BYTE>(VK_F1 - 1 + _wtoi(upper.c_str() + 1));
        if (plus == std::u16string_view::npos) break;
        start = plus + 1;
    }
    return key ? MAKEWORD(key, modifiers) : 0;
}

}  // namespace

bool Win32ShellServices::createShortcut(const platform::ShortcutProperties& shortcut) {
    ComScope com;
    if (!com.usable()) return false;
    ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())))
        return false;
    bool ok = SUCCEEDED(link->SetPath(toWide(shortcut.targetPath).c_str()));
    if (given(shortcut.iconFile)) ok = ok && SUCCEEDED(link->SetIconLocation(toWide(*shortcut.iconFile).c_str(), 0));
    if (shortcut.description) ok = ok && SUCCEEDED(link->SetDescription(toWide(*shortcut.description).c_str()));
    if (shortcut.arguments) ok = ok && SUCCEEDED(link->SetArguments(toWide(*shortcut.arguments).c_str()));
    if (given(shortcut.hotkey)) ok = ok && SUCCEEDED(link->SetHotkey(parseHotkey(*shortcut.hotkey)));
    if (given(shortcut.workingDirectory))
        ok = ok && SUCCEEDED(link->SetWorkingDirectory(toWide(*shortcut.workingDirectory).c_str()));
    if (shortcut.windowStyle == 1) ok = ok && SUCCEEDED(link->SetShowCmd(SW_SHOWMINNOACTIVE));
    if (shortcut.windowStyle == 2) ok = ok && SUCCEEDED(link->SetShowCmd(SW_SHOWMAXIMIZED));
    if (!ok) return false;
    ComPtr<IPersistFile> file = link.as<IPersistFile>();
    if (!file) return false;
    std::wstring path = toWide(procutil::withLinkExtension(shortcut.linkPath));
    return SUCCEEDED(file->Save(path.c_str(), TRUE));
}

bool Win32ShellServices::removeShortcut(std::u16string_view linkPath) {
    return ::DeleteFileW(toWide(procutil::withLinkExtension(linkPath)).c_str()) != FALSE;
}

std::optional<std::u16string> Win32ShellServices::startupFolder() const {
    // Asked of the shell rather than built from the user's name: profiles and the folder can
    // live anywhere. Created when missing, so a shortcut can be saved there.
    PWSTR folder = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Startup, KF_FLAG_CREATE, nullptr, &folder);
    std::optional<std::u16string> path;
    if (SUCCEEDED(result) && folder && *folder) path = fromWide(folder);
    ::CoTaskMemFree(folder);
    return path;
}

bool readShortcut(std::u16string_view linkPath, ShortcutContents& contents) {
    ComScope com;
    if (!com.usable()) return false;
    ComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.putVoid())))
        return false;
    ComPtr<IPersistFile> file = link.as<IPersistFile>();
    if (!file || FAILED(file->Load(toWide(linkPath).c_str(), STGM_READ))) return false;
    wchar_t buffer[INFOTIPSIZE] = {};
    if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) contents.targetPath = fromWide(buffer);
    buffer[0] = 0;
    if (SUCCEEDED(link->GetArguments(buffer, INFOTIPSIZE))) contents.arguments = fromWide(buffer);
    buffer[0] = 0;
    if (SUCCEEDED(link->GetDescription(buffer, INFOTIPSIZE))) contents.description = fromWide(buffer);
    buffer[0] = 0;
    if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) contents.workingDirectory = fromWide(buffer);
    buffer[0] = 0;
    int index = 0;
    if (SUCCEEDED(link->GetIconLocation(buffer, MAX_PATH, &index))) {
        contents.iconFile = fromWide(buffer);
        contents.iconIndex = index;
    }
    link->GetShowCmd(&contents.showCommand);
    return true;
}

bool Win32ShellServices::showInFolder(std::u16string_view path) {
    std::wstring widePath = toWide(path);
    if (::PathFileExistsW(widePath.c_str()) != TRUE) return false;
    ComScope com;
    PIDLIST_ABSOLUTE item = ::ILCreateFromPathW(widePath.c_str());
    if (!item) return false;
    HRESULT result = ::SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    ::ILFree(item);
    return result == S_OK;
}

}  // namespace tolvane::win32
