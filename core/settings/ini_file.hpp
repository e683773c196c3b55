#pragma once
// An INI reader and writer over the raw bytes of a file (code page 936, or UTF-8
// without its byte-order mark), with the
// semantics of the Windows private-profile functions: section and key names match
// without regard to ASCII letter case, leading and trailing blanks around names
// and values are ignored, a value enclosed in matching quotes loses them, a value
// is at most 10,239 bytes, and lines without "=" are not keys. Double-byte
// characters of code page 936 are respected: a second byte never starts or ends a match.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/settings/ini_encoding.hpp"

namespace tolvane::settings {

// Longest value a read returns, in bytes (the profile functions' buffer less its terminator).
inline constexpr std::size_t kIniValueLimit = 10239;

// The value of section/key, or defaultValue when the key is missing. An empty
// section or key name gives the empty text.
std::string iniReadValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}, IniEncoding encoding = IniEncoding::Cp936);

// The file after writing section/key = value. An existing key keeps its line; a
// new key goes after the last non-blank line of its section; a new section is
// appended at the end of the file. Lines end with CR LF. Empty names change nothing.
// Only the text before a zero byte is edited; the bytes from the zero on stay as they are.
std::string iniWriteValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                          std::string_view value, IniEncoding encoding = IniEncoding::Cp936);

// The file without the lines of section/key (all of them, in the first section of that
// name, as the reader sees it); the file as it is when there are none.
std::string iniRemoveKey(std::string_view fileBytes, std::string_view section, std::string_view key,
                         IniEncoding encoding = IniEncoding::Cp936);

// True when two names in the encoding are equal ignoring ASCII letter case.
bool iniNamesEqual(std::string_view a, std::string_view b, IniEncoding encoding = IniEncoding::Cp936);

}  // namespace tolvane::settings
