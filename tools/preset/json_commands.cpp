#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"
#include "core/json/member_table.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "core/text/number_format.hpp"
#include "tools/preset/parse_failure.hpp"
#include "tools/preset/preset_tool.hpp"
#include "tools/preset/tool_files.hpp"

namespace tolvane::tools {
namespace {

using json::JsonDocument;
using json::JsonKind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string utf8(std::u16string_view units) { return text::utf16ToUtf8(units); }

std::string_view kindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::null:
            return "null";
        case JsonKind::real:
            return "real";
        case JsonKind::integer:
            return "integer";
        case JsonKind::boolean:
            return "boolean";
        case JsonKind::text:
            return "text";
        case JsonKind::array:
            return "array";
        case JsonKind::object:
            return "object";
        default:
            return "missing";
    }
}

// Reads and parses FILE as the bar reads a preset document; on failure reports to err
// and returns the exit code. Offsets count UTF-16 units after a byte-order mark.
int loadDocument(const CommandContext& c, const std::string& file, JsonDocument& doc) {
    std::string bytes, error;
    if (!readWholeFile(file, bytes, error)) {
        c.err << "tolvane-preset: " << file << ": " << error << '\n';
        return kExitFailed;
    }
    if (bytes.starts_with(kByteOrderMark)) {
        c.err << "tolvane-preset: " << file
              << ": note: the file starts with a UTF-8 byte-order mark; it is skipped, as the bar skips it\n";
    }
    std::u16string units = presets::presetTextOf(bytes);
    json::ParseOutcome outcome = presets::parsePresetText(doc, std::u16string_view(units.c_str(), units.size()));
    if (outcome.code == json::JsonParseError::success) return kExitOk;
    c.err << "tolvane-preset: " << file << ": parse error " << static_cast<int>(outcome.code) << " ("
          << json::parseErrorName(outcome.code) << ") at offset " << outcome.position << ", line " << outcome.line
          << ":" << outcome.column;
    preset::ParseFailure failure = preset::explainParseFailure(units, outcome);
    if (failure.comment) {
        c.err << ": line " << failure.comment->line << ":" << failure.comment->column << " holds " << failure.detail;
    } else if (!failure.detail.empty()) {
        c.err << ": " << failure.detail;
    }
    c.err << '\n';
    return kExitFailed;
}

// Where setting the path would pad a list with nulls: the first index step more than one
// past the end of its list, as the path is made (missing members and lists count as empty).
std::optional<std::string> paddedIndex(const JsonDocument& doc, std::u16string_view path) {
    json::PathCursor cursor(path);
    const json::JsonValue* v = doc.rootValue();
    json::PathSegment segment;
    while (cursor.next(segment)) {
        if (segment.kind == json::PathSegment::Kind::name) {
            v = v != nullptr && v->kind == JsonKind::object ? json::findMemberNamed(*v, segment.name) : nullptr;
            continue;
        }
        std::uint32_t count = v != nullptr && v->kind == JsonKind::array ? v->count() : 0;
        if (segment.index < 0) return std::nullopt;  // refused when the path is made
        auto index = static_cast<std::uint32_t>(segment.index);
        if (index > count) {
            return "[" + std::to_string(index) + "] is more than one past the end of its list, which has " +
                   std::to_string(count) + (count == 1 ? " element" : " elements") +
                   "; set replaces an element or adds one at [" + std::to_string(count) +
                   "], and pads no list with "
                   "nulls";
        }
        v = index < count ? v->childAt(index) : nullptr;
    }
    return std::nullopt;
}

int usage(const CommandContext& c, std::string_view line) {
    c.err << "usage: tolvane-preset " << line << '\n';
    return kExitUsage;
}

template <typename Integer>
bool parseInteger(const std::string& text, Integer& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && first != last;
}

bool parseReal(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && first != last && std::isfinite(value);
}

constexpr std::string_view kParseUsage = "parse FILE [--pretty]";
constexpr std::string_view kGetUsage = "get FILE PATH text|int|int64|real|bool|kind|count|literal|has|members";
constexpr std::string_view kSetUsage = "set FILE PATH text|int|int64|real|bool|null [VALUE] [--write]";

int runParse(const CommandContext& c) {
    if (c.positional.size() != 1) return usage(c, kParseUsage);
    JsonDocument doc;
    if (int code = loadDocument(c, c.positional[0], doc); code != kExitOk) return code;
    json::WriteOptions options;
    options.pretty = c.hasOption("--pretty");
    c.out << utf8(doc.toTextW(u"", options)) << '\n';
    return kExitOk;
}

int runGet(const CommandContext& c) {
    if (c.positional.size() != 3) return usage(c, kGetUsage);
    const std::string& as = c.positional[2];
    static constexpr std::string_view kinds[] = {"text", "int",   "int64",   "real", "bool",
                                                 "kind", "count", "literal", "has",  "members"};
    if (std::find(std::begin(kinds), std::end(kinds), as) == std::end(kinds)) {
        c.err << "tolvane-preset: unknown reading \"" << as << "\"\n";
        return usage(c, kGetUsage);
    }
    JsonDocument doc;
    if (int code = loadDocument(c, c.positional[0], doc); code != kExitOk) return code;
    std::u16string path = text::utf8ToUtf16(c.positional[1]);
    // "kind" and "has" answer the question themselves; the others print a default.
    if (as != "kind" && as != "has" && doc.kindOfW(path) == JsonKind::missing) {
        c.err << "tolvane-preset: " << c.positional[0] << " has no member \"" << c.positional[1]
              << "\"; printed the reader's default\n";
    }
    if (as == "text") {
        c.out << utf8(doc.getTextW(path)) << '\n';
    } else if (as == "int") {
        c.out << doc.getIntW(path) << '\n';
    } else if (as == "int64") {
        c.out << doc.getInt64W(path) << '\n';
    } else if (as == "real") {
        c.out << text::formatG13(doc.getRealW(path)) << '\n';
    } else if (as == "bool") {
        c.out << (doc.getBoolW(path) ? "true" : "false") << '\n';
    } else if (as == "kind") {
        c.out << kindName(doc.kindOfW(path)) << '\n';
    } else if (as == "count") {
        c.out << doc.countOfW(path) << '\n';
    } else if (as == "literal") {
        c.out << utf8(doc.literalOfW(path)) << '\n';
    } else if (as == "has") {
        c.out << (doc.hasKeyW(path) ? "true" : "false") << '\n';
    } else {
        std::vector<std::u16string> names;
        doc.memberNamesW(path, names);
        for (const auto& name : names) c.out << utf8(name) << '\n';
    }
    return kExitOk;
}

int runSet(const CommandContext& c) {
    if (c.positional.size() < 3) return usage(c, kSetUsage);
    const std::string& file = c.positional[0];
    const std::string& kind = c.positional[2];
    bool needsValue = kind != "null";
    if (kind != "text" && kind != "int" && kind != "int64" && kind != "real" && kind != "bool" && kind != "null") {
        c.err << "tolvane-preset: unknown kind \"" << kind << "\"\n";
        return usage(c, kSetUsage);
    }
    if (c.positional.size() != (needsValue ? 4u : 3u)) return usage(c, kSetUsage);
    const std::string value = needsValue ? c.positional[3] : std::string();
    std::int32_t int32 = 0;
    std::int64_t int64 = 0;
    double real = 0;
    bool flag = false;
    bool valid = true;
    if (kind == "int") valid = parseInteger(value, int32);
    if (kind == "int64") valid = parseInteger(value, int64);
    if (kind == "real") valid = parseReal(value, real);
    if (kind == "bool") {
        valid = value == "true" || value == "false";
        flag = value == "true";
    }
    if (!valid) {
        c.err << "tolvane-preset: \"" << value << "\" is not a valid " << kind << " value\n";
        return kExitUsage;
    }
    JsonDocument doc;
    if (int code = loadDocument(c, file, doc); code != kExitOk) return code;
    std::u16string path = text::utf8ToUtf16(c.positional[1]);
    if (std::optional<std::string> padded = paddedIndex(doc, path)) {
        c.err << "tolvane-preset: the path \"" << c.positional[1] << "\" cannot be made in " << file << ": " << *padded
              << '\n';
        return kExitFailed;
    }
    bool changed = false;
    if (kind == "text") changed = doc.setTextW(path, text::utf8ToUtf16(value));
    if (kind == "int") changed = doc.setIntW(path, int32);
    if (kind == "int64") changed = doc.setInt64W(path, int64);
    if (kind == "real") changed = doc.setRealW(path, real);
    if (kind == "bool") changed = doc.setBoolW(path, flag);
    if (kind == "null") changed = doc.setNullW(path);
    if (!changed) {
        c.err << "tolvane-preset: the path \"" << c.positional[1] << "\" cannot be made in " << file << '\n';
        return kExitFailed;
    }
    if (!c.hasOption("--write")) {
        c.out << utf8(doc.toTextW()) << '\n';
        return kExitOk;
    }
    // Written as the bar saves a preset: indented, UTF-8 without a byte-order mark.
    std::string error;
    if (!replaceFileAtomically(file, presets::presetFileBytes(doc), error)) {
        c.err << "tolvane-preset: " << file << ": " << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

constexpr std::string_view kParseOptions[] = {"--pretty"};
constexpr std::string_view kSetOptions[] = {"--write"};

constexpr Command kJsonCommands[] = {
    {"parse", kParseUsage, kParseOptions, runParse,
     "Prints the document as the bar reads it, compact or indented; a byte-order mark is skipped with a note, and a "
     "parse error names the place and what was expected there.",
     "parse preset/notepad/config.json --pretty"},
    {"get",
     kGetUsage,
     {},
     runGet,
     "Prints the value at PATH (names joined by \".\", [n] for an element) read as the bar reads it; for a missing "
     "member it prints the reader's default and says so on standard error.",
     "get preset/notepad/config.json window.w int"},
    {"set", kSetUsage, kSetOptions, runSet,
     "Sets the value at PATH and prints the changed document; with --write it saves the file instead, as the bar saves "
     "presets (indented, UTF-8 without a byte-order mark), and prints nothing.",
     "set preset/notepad/config.json opacity int 230 --write"},
};

}  // namespace

std::span<const Command> jsonCommands() { return kJsonCommands; }

}  // namespace tolvane::tools
