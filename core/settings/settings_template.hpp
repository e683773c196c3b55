#pragma once
// The built-in content of config.ini, written when the file is missing and used
// at every start to restore keys the user deleted or emptied.
#include <string>
#include <string_view>

namespace tolvane::settings {

// The template as text (30 lines, each ended by CR LF).
std::u16string_view settingsTemplateText();

// The template as stored on disk: code page 936 bytes, no byte-order mark (467 bytes).
const std::string& settingsTemplateBytes();

}  // namespace tolvane::settings
