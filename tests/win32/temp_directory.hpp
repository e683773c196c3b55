#pragma once
// A directory of the test's own under the Windows temporary folder, removed with the
// files the test names at the end.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "win32/base/wide_text.hpp"

namespace tolvane::win32::test_support {

class TempDirectory {
public:
    explicit TempDirectory(std::u16string_view prefix) {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        path_ = fromWide(temp) + std::u16string(prefix) + fromWide(std::to_wstring(::GetCurrentProcessId()));
        ::CreateDirectoryW(toWide(path_).c_str(), nullptr);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() { ::RemoveDirectoryW(toWide(path_).c_str()); }

    const std::u16string& path() const { return path_; }
    std::u16string file(std::u16string_view name) const { return path_ + u"\\" + std::u16string(name); }
    void remove(std::initializer_list<std::u16string_view> names) const {
        for (auto name : names) ::DeleteFileW(toWide(file(name)).c_str());
    }

private:
    std::u16string path_;
};

}  // namespace tolvane::win32::test_support
