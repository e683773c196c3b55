#pragma once
// Fonts and colours as plain values; the Win32 side turns them into system fonts
// and brushes.
#include <cstdint>
#include <string>

namespace tolvane::platform {

// A Windows colour value: red in the low byte, then green, then blue (0x00BBGGRR).
using Color = std::uint32_t;

// A font as the presets describe it. An empty face or a size of 0 leaves that
// choice to the system, as a font request with those values does.
struct FontDescription {
    std::u16string face;
    int sizePoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace tolvane::platform
