#pragma once
// Text conversions shared by the whole core. The program is UTF-16 inside;
// code page 936 appears only where a stored file format needs it, and UTF-8 is
// the encoding of preset documents and tool output. Every build uses the same
// tables, so Linux and Windows builds convert identically.
#include <string>
#include <string_view>

namespace tolvane::text {

// The character written for a code page 936 byte sequence that has no mapping.
inline constexpr char16_t kReplacementChar = u'\uFFFD';

// Decodes code page 936 bytes; an invalid or unmapped sequence becomes U+FFFD.
std::u16string cp936ToUtf16(std::string_view bytes);

// Encodes to code page 936; a character the code page lacks becomes '?'.
std::string utf16ToCp936(std::u16string_view text);

// True when byte b starts a double-byte character of code page 936.
constexpr bool isCp936LeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Decodes UTF-8; malformed sequences become U+FFFD, supplementary characters surrogate pairs.
std::u16string utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace tolvane::text
