#pragma once
// A preset document's file form: UTF-8 (a byte-order mark, which older Notepad writes,
// is skipped), read without passing through code page 936, so every character
// survives; written back indented, as UTF-8 without a byte-order mark.
#include <string>
#include <string_view>

#include "core/json/json_document.hpp"

namespace tolvane::presets {

// The text of a preset file's bytes.
[[nodiscard]] std::u16string presetTextOf(std::string_view fileBytes);

// Parses a preset text into the document. Escapes such as "\u4e2d" are decoded, so a
// text keeps its meaning through a save (the writer writes characters, never escapes).
[[nodiscard]] json::ParseOutcome parsePresetText(json::JsonDocument& document, std::u16string_view text);

// The bytes a save writes for the document.
[[nodiscard]] std::string presetFileBytes(const json::JsonDocument& document);

}  // namespace tolvane::presets
