#include "core/presets/font_dialog_values.hpp"

#include <cstdint>

namespace tolvane::presets {
namespace {

constexpr platform::Color kFontColorMask = 0x00FFFFFF;
constexpr int kPointsPerInch = 72;

// points * dpi / 72 to the nearest pixel, halves away from zero, as the system's MulDiv.
int pixelsOfPoints(int points, int dpi) {
    const std::int64_t scaled = std::int64_t{points} * dpi;
    return static_cast<int>((scaled + kPointsPerInch / 2) / kPointsPerInch);
}

}  // namespace

FontDialogValues fontDialogRequest(const platform::FontChoice& choice, int dpi) {
    const platform::FontDescription& font = choice.font;
    FontDialogValues request;
    request.font.face = font.face.substr(0, kFaceNameMax);
    request.font.height = font.sizePoints > 0 && dpi > 0 ? -pixelsOfPoints(font.sizePoints, dpi) : 0;
    request.font.weight = font.bold ? kWeightBold : kWeightNormal;
    request.font.italic = font.italic;
    request.font.underline = font.underline;
    request.font.strikeOut = font.strikeOut;
    request.color = choice.color & kFontColorMask;
    return request;
}

FontDialogValues withFontTaken(FontDialogValues request, const FontTaken& taken) {
    if (!taken.face.empty()) request.font.face = taken.face.substr(0, kFaceNameMax);
    if (request.font.height == 0 && taken.characterHeight > 0) request.font.height = -taken.characterHeight;
    return request;
}

platform::FontChoice fontChoiceFromDialog(const FontDialogValues& answer) {
    platform::FontChoice choice;
    choice.font.face = answer.font.face;
    choice.font.sizePoints = answer.pointTenths > 0 ? (answer.pointTenths + 5) / 10 : 0;
    choice.font.bold = answer.font.weight >= kWeightSemibold;
    choice.font.italic = answer.font.italic;
    choice.font.underline = answer.font.underline;
    choice.font.strikeOut = answer.font.strikeOut;
    choice.color = answer.color & kFontColorMask;
    return choice;
}

}  // namespace tolvane::presets
