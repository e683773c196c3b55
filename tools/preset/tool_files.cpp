#include "tools/preset/tool_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "tools/preset/utf8_paths.hpp"

namespace tolvane::tools {
namespace {

enum class WriteResult { Written, NotCreated, Failed };

// Creates the file (never replacing one) and writes and syncs it; a partly written file is removed.
WriteResult writeAndSync(const std::filesystem::path& path, const std::string& bytes) {
#ifdef _WIN32
    FILE* file = _wfopen(path.c_str(), L"wbx");
#else
    FILE* file = std::fopen(path.c_str(), "wbx");
#endif
    if (file == nullptr) return WriteResult::NotCreated;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(file)) == 0;
#else
    ok = ok && fsync(fileno(file)) == 0;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (ok) return WriteResult::Written;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return WriteResult::Failed;
}

}  // namespace

bool readWholeFile(const std::string& utf8Path, std::string& bytes, std::string& error) {
    std::filesystem::path path = pathOf(utf8Path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

bool replaceFileAtomically(const std::string& utf8Path, const std::string& bytes, std::string& error) {
    std::filesystem::path target = pathOf(utf8Path);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path temporary = target;
        temporary += ".tmp" + std::to_string(random() % 1000000);
        WriteResult written = writeAndSync(temporary, bytes);
        if (written != WriteResult::Written) {
            std::error_code ignored;
            if (written == WriteResult::NotCreated && std::filesystem::exists(temporary, ignored)) continue;
            error = "cannot write a temporary file next to it";
            return false;
        }
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::filesystem::remove(temporary, ec);
            error = "cannot replace the file";
            return false;
        }
        return true;
    }
    error = "cannot find a free temporary name";
    return false;
}

}  // namespace tolvane::tools
