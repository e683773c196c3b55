#pragma once
// config.ini's text as read, in the encoding the file has, looked up and edited by names
// in UTF-16: the one place that decides how the file is decoded and encoded, so every
// reader and writer sees the same names and no write mixes two encodings in the file.
#include <string>
#include <string_view>

#include "core/settings/ini_encoding.hpp"
#include "core/settings/text_list.hpp"

namespace tolvane::settings {

class IniDocument {
public:
    // An empty file, which the bar writes in code page 936.
    IniDocument() = default;
    // The file's bytes; their encoding is detected from them.
    explicit IniDocument(std::string_view fileBytes);

    [[nodiscard]] IniEncoding encoding() const { return encoding_; }
    // The file as stored, with its byte-order mark when it has one.
    [[nodiscard]] std::string bytes() const;

    // The value of section/key (INI semantics, see ini_file.hpp), or defaultValue.
    [[nodiscard]] std::u16string read(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue = {}) const;
    // Writes section/key = value. A code page 936 file that cannot hold a character of them
    // moves whole to UTF-8 with a byte-order mark; false, with nothing changed, when it
    // cannot move without loss (bytes that decode to no character) or the text holds no
    // valid characters.
    [[nodiscard]] bool write(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    // Removes every line of the key in the section; false when none was there.
    bool remove(std::u16string_view section, std::u16string_view key);

    // Whole-file scans, see section_scan.hpp.
    [[nodiscard]] TextList sectionNames() const;
    [[nodiscard]] TextList sectionKeyNames(std::u16string_view section) const;

private:
    [[nodiscard]] bool moveToUtf8WithMark();

    IniEncoding encoding_ = IniEncoding::Cp936;
    std::string text_;  // the file's bytes without the mark
};

// True when two names match as the reader matches them: ASCII letters without regard to case.
[[nodiscard]] bool iniTextNamesEqual(std::u16string_view a, std::u16string_view b);

// The applications the "特定应用" section maps to the preset, in file order, as the bar
// reads them (preset names compared as the reader compares names).
[[nodiscard]] TextList appsMappedTo(const IniDocument& ini, std::u16string_view presetName);

}  // namespace tolvane::settings
