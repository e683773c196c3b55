// Parses every input twice, with the parser's shortcut for members of the usual form
// and with the general scan only, and aborts when the two differ in error code,
// position, place or written text. Input as for json_load_fuzzer: one flag byte
// (bit 0 decodeUnicode, bit 1 ignoreOutside, bit 2 raw UTF-16LE instead of UTF-8),
// then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/json/json_document.hpp"
#include "core/text/encoding.hpp"

namespace {

using tolvane::json::JsonDocument;
using tolvane::json::ParseOptions;
using tolvane::json::ParseOutcome;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 64 * 1024) return 0;
    const std::uint8_t flags = data[0];
    std::u16string text;
    if (flags & 4) {
        for (std::size_t k = 1; k + 1 < size; k += 2) text += static_cast<char16_t>(data[k] | data[k + 1] << 8);
    } else {
        text = tolvane::text::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    ParseOptions options;
    options.decodeUnicode = (flags & 1) != 0;
    options.ignoreOutside = (flags & 2) != 0;

    options.fastMembers = true;
    JsonDocument fast;
    ParseOutcome fastOutcome;
    const bool fastOk = fast.loadTextW(text, options, &fastOutcome);

    options.fastMembers = false;
    JsonDocument general;
    ParseOutcome generalOutcome;
    const bool generalOk = general.loadTextW(text, options, &generalOutcome);

    check(fastOk == generalOk);
    check(fastOutcome.code == generalOutcome.code);
    check(fastOutcome.position == generalOutcome.position);
    check(fastOutcome.line == generalOutcome.line && fastOutcome.column == generalOutcome.column);
    check(fast.toTextW() == general.toTextW());
    // Unescaped and pretty: texts and names exactly as stored, and the nesting on lines of their own.
    check(fast.toTextW({}, {true, false, 1024}) == general.toTextW({}, {true, false, 1024}));
    return 0;
}
