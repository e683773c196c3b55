// What a preset file was saved as, told from its bytes.
#include "core/presets/preset_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::presets {
namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    PresetFileEncoding encoding;
};

TEST(PresetFileEncoding, TellsWhatTheFileWasSavedAs) {
    using enum PresetFileEncoding;
    const EncodingCase cases[] = {
        {"empty", "", Utf8},
        {"ASCII", R"({"items": {}})", Utf8},
        {"UTF-8 with Chinese names", "{\"\xE7\x94\xBB\xE7\xAC\x94\": {}}", Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF{\"\xE7\x94\xBB\": 1}", Utf8},
        // One damaged character among good ones is a fault at its place, not another encoding.
        {"UTF-8 with a stray byte", "{\"\xE7\x94\xBB\xE7\xAC\x94\xE5\x9B\xBE\": \"\xB4\"}", Utf8},
        {"a lone byte that code page 936 lacks", "{\"a\": \"\x80\xFF\"}", Utf8},
        {"UTF-16 little-endian", std::string("\xFF\xFE{\0}\0", 6), Utf16},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0{\0}", 6), Utf16},
        {"GBK names", "{\"\xBB\xAD\xB1\xCA\": {\"\xCD\xBC\xB2\xE3\": {}}}", Gbk},
        // "图" in GBK (CD BC) is also a valid UTF-8 sequence; the rest of the text is not.
        {"GBK whose first character also reads as UTF-8", "{\"\xCD\xBC\xB2\xE3\": \"\xB4\xF2\xBF\xAA(O)\"}", Gbk},
    };
    for (const auto& c : cases) EXPECT_EQ(presetFileEncodingOf(c.bytes), c.encoding) << c.name;
}

}  // namespace
}  // namespace tolvane::presets
