#include "core/presets/preset_encoding.hpp"

#include <algorithm>

#include "core/text/encoding.hpp"

namespace tolvane::presets {
namespace {

// How the bytes read as UTF-8: the multi-byte characters that decode, and the bytes that do not.
struct Utf8Reading {
    std::size_t characters = 0;
    std::size_t strayBytes = 0;
};

std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

Utf8Reading readAsUtf8(std::string_view bytes) {
    Utf8Reading reading;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(lead);
        // One character re-encoded: the decoder turns overlong forms, surrogates and cut
        // sequences into U+FFFD, which encodes differently.
        std::string_view one = length == 0 || i + length > bytes.size() ? std::string_view() : bytes.substr(i, length);
        if (!one.empty() && text::utf16ToUtf8(text::utf8ToUtf16(one)) == one) {
            ++reading.characters;
            i += length;
        } else {
            ++reading.strayBytes;
            ++i;
        }
    }
    return reading;
}

}  // namespace

PresetFileEncoding presetFileEncodingOf(std::string_view fileBytes) {
    if (fileBytes.starts_with("\xFF\xFE") || fileBytes.starts_with("\xFE\xFF")) return PresetFileEncoding::Utf16;
    const Utf8Reading reading = readAsUtf8(fileBytes);
    // A UTF-8 file with a damaged character or two stays UTF-8: its faults are told where they are.
    if (reading.strayBytes == 0 || reading.strayBytes <= reading.characters) return PresetFileEncoding::Utf8;
    const std::u16string asCp936 = text::cp936ToUtf16(fileBytes);
    const bool readsAsCp936 = std::find(asCp936.begin(), asCp936.end(), text::kReplacementChar) == asCp936.end();
    return readsAsCp936 ? PresetFileEncoding::Gbk : PresetFileEncoding::Utf8;
}

}  // namespace tolvane::presets
