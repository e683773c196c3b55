#pragma once
// The font dialog's values as plain numbers, both ways: a preset's font turned into the
// font request the dialog opens on, and the dialog's answer turned back into a preset's
// font. The Win32 side only copies these fields into and out of the system's structures.
#include <cstddef>
#include <optional>
#include <string>

#include "core/platform/dialogs.hpp"

namespace tolvane::presets {

// Font weights as the system numbers them; semibold and heavier count as bold.
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightSemibold = 600;
inline constexpr int kWeightBold = 700;
// The longest face name a system font request holds (its buffer keeps one unit for the zero).
inline constexpr std::size_t kFaceNameMax = 31;

// A font request as the system takes it, and the font the dialog answers with.
struct FontDialogFont {
    std::u16string face;  // empty: the system's choice
    int height = 0;       // minus the characters' height in pixels; 0: the system's choice
    int weight = kWeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontDialogFont&, const FontDialogFont&) = default;
};

// What the dialog opens on, or what it answered.
struct FontDialogValues {
    FontDialogFont font;
    int pointTenths = 0;        // the answer's size in tenths of a point (a request sizes by height)
    platform::Color color = 0;  // the answer's may carry bits above the colour
    friend bool operator==(const FontDialogValues&, const FontDialogValues&) = default;
};

// What the system made of a font request: the face it took and its characters' height in pixels.
struct FontTaken {
    std::u16string face;
    int characterHeight = 0;
};

// The request for a preset's font and colour at dpi (the screen's dots per inch): the size
// in points becomes pixels, rounded to the nearest, bold the bold weight, and a face name
// too long for the system is cut.
[[nodiscard]] FontDialogValues fontDialogRequest(const platform::FontChoice& choice, int dpi);

// The request completed with what the system took for it, so the dialog opens on the font
// the bar shows and finds it in its lists: a face left open or not installed becomes the face
// taken, a size left open the height taken; a size the preset gives stays.
[[nodiscard]] FontDialogValues withFontTaken(FontDialogValues request, const FontTaken& taken);

// The preset's font and colour for the dialog's answer: the size from the tenths of a point,
// rounded to the nearest point; semibold and heavier as bold; only the colour's own bits.
[[nodiscard]] platform::FontChoice fontChoiceFromDialog(const FontDialogValues& answer);

}  // namespace tolvane::presets
