#include "tools/preset/preset_files.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/text/encoding.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::preset {
namespace {

using tools::genericUtf8Of;
using tools::pathOf;

// The file's path: the document's name appended to the folder, either slash allowed.
std::filesystem::path fileOf(const std::string& folder, std::u16string_view relativeName) {
    std::string name = text::utf16ToUtf8(relativeName);
#ifndef _WIN32
    std::replace(name.begin(), name.end(), '\\', '/');
#endif
    return pathOf(folder + "/" + name);
}

}  // namespace

bool FolderFiles::exists(std::u16string_view relativeName) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(fileOf(folder_, relativeName), ignored);
}

std::optional<std::string> FolderFiles::leadingBytes(std::u16string_view relativeName, std::size_t count) const {
    std::ifstream in(fileOf(folder_, relativeName), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::vector<std::u16string> FolderFiles::names() const {
    std::vector<std::u16string> names;
    std::filesystem::path folder = pathOf(folder_);
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        names.push_back(text::utf8ToUtf16(genericUtf8Of(it->path().lexically_relative(folder))));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tolvane::preset
