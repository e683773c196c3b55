#pragma once
// What identifies a running bar program from outside.
#include <string_view>

namespace tolvane::platform {

// Window class of the bar window; a process owning a top-level window of this
// class is a running Tolvane.
inline constexpr std::u16string_view kBarWindowClass = u"TolvaneBarWindow";

}  // namespace tolvane::platform
