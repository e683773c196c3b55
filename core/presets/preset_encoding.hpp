#pragma once
// The encoding a preset file was saved in. The bar reads preset files as UTF-8; an
// editor may save one as UTF-16 (Notepad's "Unicode") or in the system's code page
// (GBK on a Chinese system), which would read as one parse error or as garbled names.
// The bar's load message and the preset tool both name the encoding instead.
#include <string_view>

namespace tolvane::presets {

enum class PresetFileEncoding {
    Utf8,   // valid UTF-8 (a byte-order mark allowed), or UTF-8 with a few stray bytes
    Utf16,  // starts with the UTF-16 byte-order mark FF FE or FE FF
    Gbk,    // not UTF-8, and every byte reads as code page 936
};

// What a preset file's bytes were saved as.
[[nodiscard]] PresetFileEncoding presetFileEncodingOf(std::string_view fileBytes);

}  // namespace tolvane::presets
