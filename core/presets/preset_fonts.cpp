#include "core/presets/preset_fonts.hpp"

#include <string>

namespace tolvane::presets {
namespace {

// A colour value's top byte must be 0 for the system to read it as red, green and blue.
constexpr platform::Color kColorMask = 0x00FFFFFF;

std::u16string member(std::u16string_view key, std::u16string_view name) {
    std::u16string path(key);
    path += u'.';
    path += name;
    return path;
}

}  // namespace

platform::FontChoice fontChoiceOf(const json::JsonDocument& document, std::u16string_view key) {
    platform::FontChoice choice;
    choice.font.face = document.getTextW(member(key, u"font"));
    choice.font.sizePoints = document.getIntW(member(key, u"size"));
    choice.font.bold = document.getBoolW(member(key, u"bold"));
    choice.font.italic = document.getBoolW(member(key, u"italic"));
    choice.font.strikeOut = document.getBoolW(member(key, u"strickOut"));
    choice.font.underline = document.getBoolW(member(key, u"underLine"));
    choice.color = static_cast<platform::Color>(document.getIntW(member(key, u"color"))) & kColorMask;
    return choice;
}

void storeFontChoice(json::JsonDocument& document, std::u16string_view key, const platform::FontChoice& choice) {
    document.setTextW(member(key, u"font"), choice.font.face);
    document.setIntW(member(key, u"color"), static_cast<std::int32_t>(choice.color & kColorMask));
    document.setIntW(member(key, u"size"), choice.font.sizePoints);
    document.setBoolW(member(key, u"italic"), choice.font.italic);
    document.setBoolW(member(key, u"bold"), choice.font.bold);
    document.setBoolW(member(key, u"strickOut"), choice.font.strikeOut);
    document.setBoolW(member(key, u"underLine"), choice.font.underline);
}

void applyFontChoice(menu::RollupMenu& menu, std::u16string_view key, const platform::FontChoice& choice) {
    if (key == kMenusFont) {
        menu.setGroupTextColor(choice.color);
        menu.setGroupFont(choice.font);
    } else {
        menu.setItemTextColor(choice.color);
        menu.setItemFont(choice.font);
    }
}

}  // namespace tolvane::presets
