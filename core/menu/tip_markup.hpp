#pragma once
// Tooltip markup: text with tags for bold, italic, underline, strike-out, colour,
// line and paragraph breaks, and the tip's own back and border colours.
//
// Tags are case-insensitive, nest, and need no closing tag (a style lasts to the end
// of the tip). A "<" that does not start a known, well-formed tag is shown as text,
// so no input is rejected. Colour values: a decimal Windows colour value, "&H" or
// "0x" followed by its hexadecimal digits (0xBBGGRR), "#RRGGBB" in web order, or one
// of "red", "green", "blue", "gray". "&-lt;" and "&-gt;" write "<" and ">".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/menu/menu_style.hpp"

namespace tolvane::menu {

// A stretch of tip text drawn in one style.
struct TipRun {
    std::u16string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<Color> color;  // none: the tooltip's own text colour
    int lineBreaksBefore = 0;    // new lines started before this run's text
    friend bool operator==(const TipRun&, const TipRun&) = default;
};

// A parsed tip; a tip that ends in breaks has a last run with empty text that carries them.
struct TipContent {
    std::vector<TipRun> runs;
    std::optional<Color> backColor;    // from "backcolor"; none: the tooltip's default
    std::optional<Color> borderColor;  // from "bordercolor"; none: the tooltip's default
    friend bool operator==(const TipContent&, const TipContent&) = default;
};

// Parses a tip in one pass, without recursion; memory stays proportional to the input.
[[nodiscard]] TipContent parseTipMarkup(std::u16string_view markup);

// The tip with a line of plain text above its own (a caption too long for its place,
// shown whole); the text is taken as it is, never as markup.
[[nodiscard]] TipContent withLineAbove(std::u16string_view line, TipContent tip);

// Reads a colour value of a "c", "backcolor" or "bordercolor" tag; none when malformed.
[[nodiscard]] std::optional<Color> parseTipColor(std::u16string_view value);

}  // namespace tolvane::menu
