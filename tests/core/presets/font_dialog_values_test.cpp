// The font dialog's values both ways: what it opens on for a preset's font, and the
// preset's font for what it answers.
#include "core/presets/font_dialog_values.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::presets {
namespace {

using platform::FontChoice;

FontDialogValues values(FontDialogFont font, platform::Color color = 0, int pointTenths = 0) {
    return FontDialogValues{std::move(font), pointTenths, color};
}

struct RequestCase {
    const char* label;
    FontChoice choice;
    int dpi;
    FontDialogValues expected;
};

TEST(FontDialogRequest, PresetFontBecomesTheRequestAtTheScreensResolution) {
    const std::u16string longFace(40, u'字');
    const RequestCase cases[] = {
        {"9 pt at 96 dpi", {{u"宋体", 9}, 0}, 96, values({u"宋体", -12})},
        {"10 pt at 96 dpi rounds 13.3 down", {{u"Tahoma", 10}, 0}, 96, values({u"Tahoma", -13})},
        {"11 pt at 96 dpi rounds 14.7 up", {{u"Tahoma", 11}, 0}, 96, values({u"Tahoma", -15})},
        {"9 pt at 144 dpi", {{u"Tahoma", 9}, 0}, 144, values({u"Tahoma", -18})},
        {"9 pt at 108 dpi rounds half a pixel up", {{u"Tahoma", 9}, 0}, 108, values({u"Tahoma", -14})},
        {"size 0 is left to the system", {{u"Tahoma", 0}, 0}, 96, values({u"Tahoma", 0})},
        {"a negative size is left to the system", {{u"Tahoma", -4}, 0}, 96, values({u"Tahoma", 0})},
        {"an empty face is left to the system", {{u"", 12}, 0}, 96, values({u"", -16})},
        {"bold", {{u"Arial", 9, true}, 0}, 96, values({u"Arial", -12, kWeightBold})},
        {"italic alone", {{u"Arial", 9, false, true}, 0}, 96, values({u"Arial", -12, kWeightNormal, true})},
        {"underline alone",
         {{u"Arial", 9, false, false, true}, 0},
         96,
         values({u"Arial", -12, kWeightNormal, false, true})},
        {"strike-out alone",
         {{u"Arial", 9, false, false, false, true}, 0},
         96,
         values({u"Arial", -12, kWeightNormal, false, false, true})},
        {"the colour", {{u"Arial", 9}, 0x00336699}, 96, values({u"Arial", -12}, 0x00336699)},
        {"bits above the colour dropped", {{u"Arial", 9}, 0xFF0000FF}, 96, values({u"Arial", -12}, 0x000000FF)},
        {"a face too long for the system is cut",
         {{longFace, 9}, 0},
         96,
         values({longFace.substr(0, kFaceNameMax), -12})},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fontDialogRequest(c.choice, c.dpi), c.expected);
    }
}

struct TakenCase {
    const char* label;
    FontChoice choice;
    FontTaken taken;
    FontDialogFont expected;
};

// The dialog opens on the font the bar shows, which for a face or size left open or a face
// not installed is what the system took instead.
TEST(FontDialogRequest, OpensOnTheFontTheSystemTookForTheBar) {
    const TakenCase cases[] = {
        {"a face left open becomes the one taken", {{u"", 9}, 0}, {u"SimSun", 14}, {u"SimSun", -12}},
        {"a face not installed becomes the one taken",
         {{u"No Such Font", 10, true}, 0},
         {u"Tahoma", 11},
         {u"Tahoma", -13, kWeightBold}},
        {"the system's spelling of an installed face", {{u"tahoma", 9}, 0}, {u"Tahoma", 9}, {u"Tahoma", -12}},
        {"a size left open becomes the height taken", {{u"Tahoma", 0}, 0}, {u"Tahoma", 11}, {u"Tahoma", -11}},
        {"nothing taken keeps the request", {{u"Arial", 0, false, true}, 0}, {u"", 0}, {u"Arial", 0, 400, true}},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.label);
        const FontDialogValues start = withFontTaken(fontDialogRequest(c.choice, 96), c.taken);
        EXPECT_EQ(start.font, c.expected);
        EXPECT_EQ(start.color, c.choice.color);
    }
}

struct AnswerCase {
    const char* label;
    FontDialogValues answer;
    FontChoice expected;
};

TEST(FontDialogAnswer, BecomesThePresetsFont) {
    const AnswerCase cases[] = {
        {"9.0 pt", values({u"微软雅黑", -12}, 0, 90), {{u"微软雅黑", 9}, 0}},
        {"9.4 pt rounds down", values({u"Arial"}, 0, 94), {{u"Arial", 9}, 0}},
        {"9.5 pt rounds up", values({u"Arial"}, 0, 95), {{u"Arial", 10}, 0}},
        {"10.5 pt rounds up", values({u"Arial"}, 0, 105), {{u"Arial", 11}, 0}},
        {"no size", values({u"Arial"}, 0, 0), {{u"Arial", 0}, 0}},
        {"the size from the tenths, not the height", values({u"Arial", -40}, 0, 120), {{u"Arial", 12}, 0}},
        {"medium is not bold", values({u"Arial", 0, 500}, 0, 90), {{u"Arial", 9}, 0}},
        {"just under semibold is not bold", values({u"Arial", 0, 599}, 0, 90), {{u"Arial", 9}, 0}},
        {"semibold is bold", values({u"Arial", 0, kWeightSemibold}, 0, 90), {{u"Arial", 9, true}, 0}},
        {"bold", values({u"Arial", 0, kWeightBold}, 0, 90), {{u"Arial", 9, true}, 0}},
        {"black is bold", values({u"Arial", 0, 900}, 0, 90), {{u"Arial", 9, true}, 0}},
        {"italic alone", values({u"Arial", 0, 400, true}, 0, 90), {{u"Arial", 9, false, true}, 0}},
        {"underline alone", values({u"Arial", 0, 400, false, true}, 0, 90), {{u"Arial", 9, false, false, true}, 0}},
        {"strike-out alone",
         values({u"Arial", 0, 400, false, false, true}, 0, 90),
         {{u"Arial", 9, false, false, false, true}, 0}},
        {"white", values({u"Arial"}, 0x00FFFFFF, 90), {{u"Arial", 9}, 0x00FFFFFF}},
        {"bits above the colour dropped", values({u"Arial"}, 0xFF123456, 90), {{u"Arial", 9}, 0x00123456}},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fontChoiceFromDialog(c.answer), c.expected);
    }
}

// Confirming the dialog without a change gives the preset's size back at any common
// resolution: the dialog reads the size off the request's height, to a tenth of a point.
TEST(FontDialogRoundTrip, AnUnchangedFontKeepsItsSize) {
    for (const int dpi : {96, 120, 144, 168, 192}) {
        for (int points = 1; points <= 72; ++points) {
            SCOPED_TRACE(testing::Message() << points << " pt at " << dpi << " dpi");
            const FontChoice choice{{u"Tahoma", points, true, true}, 0x00204060};
            FontDialogValues answer = fontDialogRequest(choice, dpi);
            const int pixels = -answer.font.height;
            answer.pointTenths = (pixels * 720 + dpi / 2) / dpi;
            EXPECT_EQ(fontChoiceFromDialog(answer), choice);
        }
    }
}

}  // namespace
}  // namespace tolvane::presets
