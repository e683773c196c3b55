#pragma once
// The document keys the bar reads and writes outside its menu, as paths for the document
// engine. Each is a key of the table in preset_keys.hpp, so the preset checks and
// the bar agree on their spelling (the minimum height is "mxnHeight").
#include <string_view>

namespace tolvane::presets::keys {

inline constexpr std::u16string_view kEnable = u"enable";
inline constexpr std::u16string_view kMinWidth = u"minWidth";
inline constexpr std::u16string_view kMaxWidth = u"maxWidth";
inline constexpr std::u16string_view kMinHeight = u"mxnHeight";
inline constexpr std::u16string_view kMaxHeight = u"maxHeight";
inline constexpr std::u16string_view kOpacity = u"opacity";
inline constexpr std::u16string_view kWindowWidth = u"window.w";
inline constexpr std::u16string_view kWindowHeight = u"window.h";
inline constexpr std::u16string_view kWindowLeft = u"window.x";
inline constexpr std::u16string_view kWindowTop = u"window.y";
inline constexpr std::u16string_view kFollowWindow = u"followWindow";
inline constexpr std::u16string_view kOffsetX = u"offsetX";
inline constexpr std::u16string_view kOffsetY = u"offsetY";
inline constexpr std::u16string_view kAutoHeight = u"autoHeight";
inline constexpr std::u16string_view kSubMenu = u"subMenu";
inline constexpr std::u16string_view kMenusFont = u"menusFont";
inline constexpr std::u16string_view kItemsFont = u"itemsFont";

}  // namespace tolvane::presets::keys
