#include "win32/preset_list/win32_preset_folders.hpp"

#include <windows.h>
#include <shellapi.h>

#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

bool isDirectory(std::u16string_view path) {
    const DWORD attributes = ::GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::vector<std::u16string> Win32PresetFolders::listSubdirectories(std::u16string_view folder) const {
    std::wstring pattern = toWide(folder);
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    FindHandle search(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(fromWide(name));
    } while (::FindNextFileW(search.get(), &found));
    return names;
}

bool Win32PresetFolders::moveToRecycleBin(std::u16string_view folder) {
    // The shell takes a list of full paths, each ended by a null, the list by another.
    std::wstring from = toWide(folder);
    while (!from.empty() && from.back() == L'\\') from.pop_back();
    if (from.empty() || !isDirectory(folder)) return false;
    from.push_back(L'\0');
    from.push_back(L'\0');

    SHFILEOPSTRUCTW operation{};
    operation.hwnd = ::GetActiveWindow();
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // We asked already; but a folder the bin cannot take is never deleted for good unasked.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT;
    const int result = ::SHFileOperationW(&operation);
    return result == 0 && !operation.fAnyOperationsAborted && !isDirectory(folder);
}

}  // namespace tolvane::win32
