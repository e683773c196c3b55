#include "core/presets/preset_text.hpp"

#include "core/text/encoding.hpp"

namespace tolvane::presets {

namespace {
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::u16string presetTextOf(std::string_view fileBytes) {
    if (fileBytes.starts_with(kUtf8ByteOrderMark)) fileBytes.remove_prefix(kUtf8ByteOrderMark.size());
    return text::utf8ToUtf16(fileBytes);
}

json::ParseOutcome parsePresetText(json::JsonDocument& document, std::u16string_view text) {
    json::ParseOptions options;
    options.decodeUnicode = true;
    json::ParseOutcome outcome;
    (void)document.loadTextW(text, options, &outcome);
    return outcome;
}

std::string presetFileBytes(const json::JsonDocument& document) {
    json::WriteOptions options;
    options.pretty = true;
    return text::utf16ToUtf8(document.toTextW({}, options));
}

}  // namespace tolvane::presets
