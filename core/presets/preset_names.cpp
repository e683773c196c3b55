#include "core/presets/preset_names.hpp"

#include <array>

namespace tolvane::presets {
namespace {

constexpr char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

// Digits Windows accepts after COM and LPT in device names, superscripts included.
bool isDeviceDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

// Windows opens the device whatever extension follows, and ignores spaces before the dot.
bool isDeviceName(std::u16string_view name) {
    std::u16string_view base = name.substr(0, name.find(u'.'));
    while (!base.empty() && base.back() == u' ') base.remove_suffix(1);
    static constexpr std::array<std::u16string_view, 6> kDevices{u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    for (auto device : kDevices)
        if (equalsIgnoringCase(base, device)) return true;
    if (base.size() == 4 && isDeviceDigit(base[3]))
        return equalsIgnoringCase(base.substr(0, 3), u"COM") || equalsIgnoringCase(base.substr(0, 3), u"LPT");
    return false;
}

bool isForbiddenUnit(char16_t c) {
    if (c < 0x20 || c == 0x7F) return true;
    return std::u16string_view(u"<>:\"/\\|?*").find(c) != std::u16string_view::npos;
}

}  // namespace

bool isPlainName(std::u16string_view name) {
    if (name.empty() || name.back() == u'.' || name.back() == u' ') return false;
    for (char16_t c : name)
        if (isForbiddenUnit(c)) return false;
    if (name.find(u"..") != std::u16string_view::npos) return false;
    return !isDeviceName(name);
}

bool isInsideFolder(std::u16string_view relativePath) {
    if (relativePath.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = relativePath.find_first_of(u"\\/", start);
        const std::u16string_view step = relativePath.substr(start, end - start);
        if (step != u"." && !isPlainName(step)) return false;
        if (end == std::u16string_view::npos) return true;
        start = end + 1;
    }
}

std::u16string presetFolderPath(std::u16string_view programDirectory, std::u16string_view preset) {
    std::u16string path(programDirectory);
    path += u"\\preset\\";
    path += preset;
    path += u'\\';
    return path;
}

std::u16string documentRelativePath(std::u16string_view preset, std::u16string_view config) {
    std::u16string path = u"preset\\";
    path += preset;
    path += u'\\';
    path += config;
    path += u".json";
    return path;
}

std::u16string documentPath(std::u16string_view programDirectory, std::u16string_view preset,
                            std::u16string_view config) {
    std::u16string path(programDirectory);
    path += u'\\';
    path += documentRelativePath(preset, config);
    return path;
}

bool samePath(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = a[i] == u'/' ? u'\\' : a[i];
        const char16_t y = b[i] == u'/' ? u'\\' : b[i];
        if (asciiUpper(x) != asciiUpper(y)) return false;
    }
    return true;
}

}  // namespace tolvane::presets
