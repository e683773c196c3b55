#pragma once
// The encodings config.ini is kept in. The bar writes code page 936, but an editor may
// save the file as UTF-8 (Notepad does by default); the file is then read and written in
// that encoding, so one file never mixes two.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::settings {

enum class IniEncoding {
    Cp936,
    Utf8,          // valid UTF-8 holding non-ASCII text, without a byte-order mark
    Utf8WithMark,  // starts with the byte-order mark EF BB BF, which a write keeps
};

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The encoding of a file's bytes: UTF-8 when they start with the mark or are valid UTF-8
// holding a non-ASCII character; code page 936 otherwise (ASCII alone reads alike in both).
[[nodiscard]] IniEncoding detectIniEncoding(std::string_view fileBytes);

// True for UTF-8 without overlong forms, surrogates or values past U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::string_view bytes);

// Bytes of the file's text (without a mark) decoded; invalid sequences become U+FFFD.
[[nodiscard]] std::u16string decodeIniText(std::string_view bytes, IniEncoding encoding);

// The text in the encoding, without a mark; nothing when the encoding cannot hold every
// character, so that no name is ever written as "?".
[[nodiscard]] std::optional<std::string> encodeIniText(std::u16string_view text, IniEncoding encoding);

}  // namespace tolvane::settings
