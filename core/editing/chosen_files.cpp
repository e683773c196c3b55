#include "core/editing/chosen_files.hpp"

#include <string>

#include "core/presets/preset_names.hpp"

namespace tolvane::editing {
namespace {

constexpr char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
constexpr char16_t backslashed(char16_t c) { return c == u'/' ? u'\\' : c; }

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool isForbiddenInName(char16_t c) {
    return c < 0x20 || c == 0x7F || std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

// Cuts to at most `size` units without splitting a surrogate pair.
void cutTo(std::u16string& text, std::size_t size) {
    if (text.size() <= size) return;
    if (size > 0 && text[size - 1] >= 0xD800 && text[size - 1] <= 0xDBFF) --size;
    text.resize(size);
}

void dropTrailingDotsAndBlanks(std::u16string& text) {
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
}

// Where the extension starts; the name's end when it has none (a leading dot is no extension).
std::size_t extensionStart(std::u16string_view name) {
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos || dot == 0 ? name.size() : dot;
}

std::u16string numbered(std::u16string_view name, int number) {
    if (number == 1) return std::u16string(name);
    const std::size_t dot = extensionStart(name);
    const std::string digits = std::to_string(number);
    std::u16string result(name.substr(0, dot));
    result += u' ';
    result.append(digits.begin(), digits.end());
    result += name.substr(dot);
    return result;
}

std::u16string withSlashes(std::u16string text) {
    for (char16_t& c : text)
        if (c == u'\\') c = u'/';
    return text;
}

}  // namespace

bool looksLikeImage(std::string_view bytes) {
    static constexpr std::string_view kSignatures[] = {
        {"\x89PNG\r\n\x1A\n", 8},  // PNG
        {"\0\0\1\0", 4},           // ICO
        {"BM", 2},                 // BMP
        {"\xFF\xD8\xFF", 3},       // JPEG
        {"GIF87a", 6},             // GIF
        {"GIF89a", 6},
    };
    for (auto signature : kSignatures)
        if (bytes.starts_with(signature)) return true;
    return false;
}

std::u16string plainFileName(std::u16string_view path, std::u16string_view fallback) {
    std::size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1])) --start;
    std::u16string name(path.substr(start));
    for (char16_t& c : name)
        if (isForbiddenInName(c)) c = u'_';
    for (std::size_t dots = name.find(u".."); dots != std::u16string::npos; dots = name.find(u"..", dots))
        name[dots] = u'_';
    dropTrailingDotsAndBlanks(name);
    while (!name.empty() && name.front() == u' ') name.erase(0, 1);

    const std::size_t dot = extensionStart(name);
    std::u16string stem = name.substr(0, dot);
    std::u16string extension = name.substr(dot);
    cutTo(stem, kMaxCopyStem);
    cutTo(extension, 16);
    dropTrailingDotsAndBlanks(stem);
    if (stem.empty()) stem = fallback;
    name = stem + extension;
    if (!presets::isPlainName(name)) name.insert(0, u"_");  // CON.png and the like
    if (!presets::isPlainName(name)) name = fallback;
    return name;
}

std::optional<std::u16string> pathInside(std::u16string_view folder, std::u16string_view path) {
    while (!folder.empty() && isSeparator(folder.back())) folder.remove_suffix(1);
    if (folder.empty() || path.size() <= folder.size() + 1 || !isSeparator(path[folder.size()])) return std::nullopt;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (asciiUpper(backslashed(folder[i])) != asciiUpper(backslashed(path[i]))) return std::nullopt;
    std::u16string relative(path.substr(folder.size() + 1));
    for (char16_t& c : relative) c = backslashed(c);
    // "a\..\..\b" names a file outside although it starts with the folder.
    if (!presets::isInsideFolder(relative)) return std::nullopt;
    return relative;
}

CopyResult copyIntoPreset(platform::FileSystem& files, std::u16string_view presetFolder, std::u16string_view subfolder,
                          std::u16string_view chosen, bool imagesOnly) {
    const auto bytes = files.readBytes(chosen);
    if (!bytes) return {std::nullopt, CopyProblem::CannotRead};
    if (imagesOnly && !looksLikeImage(*bytes)) return {std::nullopt, CopyProblem::NotAnImage};

    if (auto relative = pathInside(presetFolder, chosen))
        return {PresetFileCopy{withSlashes(*relative), std::u16string(chosen)}, std::nullopt};

    const std::u16string folder = std::u16string(presetFolder) + u"\\" + std::u16string(subfolder);
    if (!files.createFolder(folder)) return {std::nullopt, CopyProblem::CannotWrite};
    const std::u16string name = plainFileName(chosen, u"file");
    for (int number = 1; number <= kMaxCopyNumber; ++number) {
        const std::u16string candidate = numbered(name, number);
        const std::u16string target = folder + u"\\" + candidate;
        const std::u16string stored = std::u16string(subfolder) + u"/" + candidate;
        if (files.exists(target)) {
            // An unreadable file of the name is someone else's: leave it and go on.
            if (auto present = files.readBytes(target); present && *present == *bytes)
                return {PresetFileCopy{stored, target}, std::nullopt};
            continue;
        }
        if (!files.writeBytes(target, *bytes)) return {std::nullopt, CopyProblem::CannotWrite};
        return {PresetFileCopy{stored, target}, std::nullopt};
    }
    return {std::nullopt, CopyProblem::CannotWrite};
}

std::u16string programCommand(std::u16string_view programFolder, std::u16string_view chosen) {
    std::u16string command;
    if (auto relative = pathInside(programFolder, chosen))
        command = u"./" + *relative;
    else
        command = chosen;
    if (command.find(u' ') != std::u16string::npos) command = u"\"" + command + u"\"";
    return command;
}

}  // namespace tolvane::editing
