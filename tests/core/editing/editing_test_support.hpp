#pragma once
// Small helpers the editing tests share: UTF-8 views of texts, parsed preset bytes, recorded key presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/editing/key_recording.hpp"
#include "core/json/json_document.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::editing::test_support {

inline std::string utf8(std::u16string_view text) { return text::utf16ToUtf8(text); }

// The preset's bytes as the bar reads them; a test fails when they do not parse.
inline json::JsonDocument parsed(std::string_view bytes) {
    json::JsonDocument document;
    EXPECT_EQ(presets::parsePresetText(document, presets::presetTextOf(bytes)).code, json::JsonParseError::success);
    return document;
}

inline RecordedKeyEvent down(std::uint16_t key) { return {key, true}; }
inline RecordedKeyEvent up(std::uint16_t key) { return {key, false}; }

}  // namespace tolvane::editing::test_support
