#pragma once
// Section and key names of config.ini, as the file spells them.
#include <string_view>

namespace tolvane::settings::keys {

inline constexpr std::u16string_view kSettingsSection = u"配置";
inline constexpr std::u16string_view kAppPresetSection = u"特定应用";

inline constexpr std::u16string_view kShowTray = u"显示托盘";
inline constexpr std::u16string_view kActionDelay = u"执行延迟";
inline constexpr std::u16string_view kGroupClickSound = u"菜单点击音效";
inline constexpr std::u16string_view kItemClickSound = u"项目点击音效";
inline constexpr std::u16string_view kWhitelistMode = u"白名单模式";
inline constexpr std::u16string_view kWhitelist = u"白名单应用";
inline constexpr std::u16string_view kBlacklist = u"黑名单应用";
inline constexpr std::u16string_view kMiniMode = u"迷你模式";
inline constexpr std::u16string_view kCover = u"封面";

// Separator of the application lists in config.ini.
inline constexpr std::u16string_view kListSeparator = u"||";

}  // namespace tolvane::settings::keys
