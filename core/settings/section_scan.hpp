#pragma once
// Whole-file scans of an INI file's text (bytes in the encoding, without a mark), as the settings merge and the
// application map rely on them. They read the text directly rather than through
// the INI reader, with the quirks that follow from that (see each function).
#include <string_view>

#include "core/settings/ini_encoding.hpp"
#include "core/settings/text_list.hpp"

namespace tolvane::settings {

// Section names in file order, duplicates kept. A line is a header when its first
// character is "[" and a "]" follows; the name lies between them. A name holding
// "|" is split there.
TextList sectionNames(std::string_view fileBytes, IniEncoding encoding = IniEncoding::Cp936);

// Key names of a section, found by its exact "[name]" header: every text between
// the last line break before an "=" and that "=". So a comment line holding "="
// gives a name starting with ";", a value holding "=" gives the text between the
// two signs, and when the file does not end with a line break, the text after the
// section's last "=" is a name too.
TextList sectionKeyNames(std::string_view fileBytes, std::u16string_view section,
                         IniEncoding encoding = IniEncoding::Cp936);

}  // namespace tolvane::settings
