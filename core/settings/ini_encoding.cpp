#include "core/settings/ini_encoding.hpp"

#include "core/text/encoding.hpp"

namespace tolvane::settings {

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            value = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            value = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            value = b & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            value = (value << 6) | (c & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

IniEncoding detectIniEncoding(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8Mark)) return IniEncoding::Utf8WithMark;
    bool ascii = true;
    for (char c : fileBytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Chinese text in code page 936 is almost never valid UTF-8 as well.
    return !ascii && isValidUtf8(fileBytes) ? IniEncoding::Utf8 : IniEncoding::Cp936;
}

std::u16string decodeIniText(std::string_view bytes, IniEncoding encoding) {
    return encoding == IniEncoding::Cp936 ? text::cp936ToUtf16(bytes) : text::utf8ToUtf16(bytes);
}

std::optional<std::string> encodeIniText(std::u16string_view text, IniEncoding encoding) {
    std::string bytes = encoding == IniEncoding::Cp936 ? text::utf16ToCp936(text) : text::utf16ToUtf8(text);
    // A character the encoding lacks comes back as "?" (or U+FFFD): the round trip shows it.
    if (decodeIniText(bytes, encoding) != text) return std::nullopt;
    return bytes;
}

}  // namespace tolvane::settings
