#pragma once
// The shortcuts start-up writes next to the program, and the arguments they pass.
#include <string_view>

namespace tolvane::shell {

// Shortcut files written next to the program (without ".lnk"), and their arguments.
inline constexpr std::u16string_view kShowTrayShortcut = u"\\强制显示托盘";
inline constexpr std::u16string_view kForceCloseShortcut = u"\\强制关闭软件";
inline constexpr std::u16string_view kShowArgument = u"show";
inline constexpr std::u16string_view kExitArgument = u"exit";

}  // namespace tolvane::shell
