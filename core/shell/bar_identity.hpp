#pragma once
// Names that identify a running bar program from outside.
#include <chrono>
#include <string_view>

namespace tolvane::shell {

// Window class of the bar window; a process owning a top-level window of this
// class is a running Tolvane.
inline constexpr std::u16string_view kBarWindowClass = u"TolvaneBarWindow";

// Shortcut files written next to the program (without ".lnk"), and their arguments.
inline constexpr std::u16string_view kShowTrayShortcut = u"\\强制显示托盘";
inline constexpr std::u16string_view kForceCloseShortcut = u"\\强制关闭软件";
inline constexpr std::u16string_view kShowArgument = u"show";
inline constexpr std::u16string_view kExitArgument = u"exit";

// Preset loaded at start-up.
inline constexpr std::u16string_view kDefaultPreset = u"default";

// Period of the foreground-tracking tick once the lists are read.
inline constexpr std::chrono::milliseconds kTrackingPeriod{50};

}  // namespace tolvane::shell
