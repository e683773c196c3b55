#include "core/editing/chosen_files.hpp"

#include <cstdint>
#include <string>

#include "core/presets/image_signature.hpp"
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

namespace {

CopyResult presetCopy(platform::FileSystem& files, std::u16string_view presetFolder, std::u16string_view subfolder,
                      std::u16string_view chosen, bool imagesOnly, bool write) {
    const auto bytes = files.readBytes(chosen);
    if (!bytes) return {std::nullopt, CopyProblem::CannotRead};
    if (imagesOnly && presets::imageFormatOf(*bytes) == presets::ImageFormat::None)
        return {std::nullopt, CopyProblem::NotAnImage};

    if (auto relative = pathInside(presetFolder, chosen))
        return {PresetFileCopy{withSlashes(*relative), std::u16string(chosen)}, std::nullopt};

    const std::u16string folder = std::u16string(presetFolder) + u"\\" + std::u16string(subfolder);
    if (write && !files.createFolder(folder)) return {std::nullopt, CopyProblem::CannotWrite};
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
        if (write && !files.writeBytes(target, *bytes)) return {std::nullopt, CopyProblem::CannotWrite};
        return {PresetFileCopy{stored, target}, std::nullopt};
    }
    return {std::nullopt, CopyProblem::CannotWrite};
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool pngHasTransparency(std::string_view bytes) {
    constexpr std::size_t kColourType = 25;
    if (bytes.size() <= kColourType) return false;
    const auto colourType = static_cast<unsigned char>(bytes[kColourType]);
    if (colourType == 4 || colourType == 6) return true;  // grey or colour with alpha
    // A tRNS chunk before the pixels gives a palette or a colour its transparency.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "tRNS") return true;
        if (type == "IDAT" || type == "IEND") return false;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

bool gifHasTransparency(std::string_view bytes) {
    // A graphic control extension (21 F9 04) whose flags carry the transparent-colour bit.
    constexpr std::string_view kControlExtension("\x21\xF9\x04", 3);
    for (std::size_t at = bytes.find(kControlExtension); at != std::string_view::npos && at + 3 < bytes.size();
         at = bytes.find(kControlExtension, at + 1))
        if ((static_cast<unsigned char>(bytes[at + 3]) & 1) != 0) return true;
    return false;
}

}  // namespace

CopyResult copyIntoPreset(platform::FileSystem& files, std::u16string_view presetFolder, std::u16string_view subfolder,
                          std::u16string_view chosen, bool imagesOnly) {
    return presetCopy(files, presetFolder, subfolder, chosen, imagesOnly, true);
}

CopyResult plannedPresetCopy(platform::FileSystem& files, std::u16string_view presetFolder,
                             std::u16string_view subfolder, std::u16string_view chosen, bool imagesOnly) {
    return presetCopy(files, presetFolder, subfolder, chosen, imagesOnly, false);
}

bool cornerColourDrawnClear(std::string_view bytes) {
    using presets::ImageFormat;
    switch (presets::imageFormatOf(bytes)) {
        case ImageFormat::Png:
            return !pngHasTransparency(bytes);
        case ImageFormat::Jpeg:
            return true;
        case ImageFormat::Gif:
            return !gifHasTransparency(bytes);
        case ImageFormat::Bmp: {
            constexpr std::size_t kBitCount = 28;
            if (bytes.size() < kBitCount + 2) return true;
            const int bits =
                static_cast<unsigned char>(bytes[kBitCount]) | static_cast<unsigned char>(bytes[kBitCount + 1]) << 8;
            return bits < 32;
        }
        case ImageFormat::Ico:  // an icon has a mask of its own
        case ImageFormat::None:
            break;
    }
    return false;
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
