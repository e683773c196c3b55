#pragma once
// Why a preset document was not shown, and the message the bar shows for it.
#include <string>
#include <string_view>

#include "core/json/json_parser.hpp"

namespace tolvane::presets {

enum class LoadFailure {
    UnsafeName,  // the preset or config name is not a plain name
    Missing,     // no file
    Unreadable,  // the file could not be read
    Empty,       // nothing but blanks (a write cut short, or an editor's first step)
    Utf16,       // saved as UTF-16, which the bar does not read
    Gbk,         // saved in code page 936 rather than UTF-8, which would garble every name
    Unparsable,  // the text is not a document
    Disabled,    // the document's `enable` is false
};

// The first line of every message about a document that cannot be shown.
inline constexpr std::u16string_view kParseFailureText = u"json文件解析失败,请检查是否有错误";
inline constexpr std::u16string_view kMessageCaption = u"Tolvane";

// The message for the failure: the first line, then the file (relative to the program
// directory) and what is wrong with it, with the line and column of a parse error.
// Empty for the failures the bar does not report (an unsafe name, a disabled document).
[[nodiscard]] std::u16string loadFailureMessage(LoadFailure failure, std::u16string_view relativePath,
                                                const json::ParseOutcome& outcome);

}  // namespace tolvane::presets
