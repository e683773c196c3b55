#pragma once
// The MD5 message digest (RFC 1321) of a byte string. It names the autostart shortcut after
// the program's directory, so it must give the same digest as every other MD5.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::settings_window {

using Md5Digest = std::array<std::uint8_t, 16>;

// The 16-byte digest of bytes.
[[nodiscard]] Md5Digest md5(std::string_view bytes);

// The digest as 32 lower-case hexadecimal digits.
[[nodiscard]] std::string md5Hex(std::string_view bytes);

}  // namespace tolvane::settings_window
