#include "win32/files/win32_file_system.hpp"

#include <windows.h>

#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"

namespace tolvane::win32 {
namespace {

// Copies what the folder holds into the existing folder to, subfolders too.
bool copyContents(const std::wstring& from, const std::wstring& to) {
    WIN32_FIND_DATAW found{};
    FindHandle search(::FindFirstFileW((from + L"\\*").c_str(), &found));
    if (!search) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring source = from + L"\\" + name;
        const std::wstring target = to + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!::CreateDirectoryW(target.c_str(), nullptr) || !copyContents(source, target)) return false;
        } else if (!::CopyFileW(source.c_str(), target.c_str(), TRUE)) {
            return false;
        }
    } while (::FindNextFileW(search.get(), &found));
    return ::GetLastError() == ERROR_NO_MORE_FILES;
}

// Removes a folder this program made, with everything in it.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    if (FindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &found)); search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(search.get(), &found));
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

bool Win32FileSystem::exists(std::u16string_view path) const {
    return ::GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> Win32FileSystem::readBytes(std::u16string_view path) const {
    FileHandle file(::CreateFileW(toWide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr))
            return std::nullopt;
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

bool Win32FileSystem::writeBytes(std::u16string_view path, std::string_view bytes) {
    std::wstring target = toWide(path);
    std::wstring temporary = target + L".tmp~";
    {
        FileHandle file(
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            if (!::WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                             nullptr) ||
                written == 0) {
                file.reset();
                ::DeleteFileW(temporary.c_str());
                return false;
            }
            done += written;
        }
        if (!::FlushFileBuffers(file.get())) {
            file.reset();
            ::DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool Win32FileSystem::copyFolder(std::u16string_view from, std::u16string_view to) {
    const std::wstring source = toWide(from);
    const std::wstring target = toWide(to);
    const DWORD attributes = ::GetFileAttributesW(source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    // A half-made copy never stands under the final name.
    const std::wstring temporary = target + L".tmp~";
    removeTree(temporary);
    if (!::CreateDirectoryW(temporary.c_str(), nullptr)) return false;
    if (!copyContents(source, temporary) || !::MoveFileExW(temporary.c_str(), target.c_str(), 0)) {
        removeTree(temporary);
        return false;
    }
    return true;
}

bool Win32FileSystem::createFolder(std::u16string_view path) {
    const std::wstring folder = toWide(path);
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    // A file of that name is in the way, not a folder.
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<platform::FileStamp> Win32FileSystem::fileStamp(std::u16string_view path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    ULARGE_INTEGER time{};
    time.LowPart = data.ftLastWriteTime.dwLowDateTime;
    time.HighPart = data.ftLastWriteTime.dwHighDateTime;
    ULARGE_INTEGER size{};
    size.LowPart = data.nFileSizeLow;
    size.HighPart = data.nFileSizeHigh;
    return platform::FileStamp{static_cast<std::int64_t>(time.QuadPart), size.QuadPart};
}

}  // namespace tolvane::win32
