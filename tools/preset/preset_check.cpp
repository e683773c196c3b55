#include "tools/preset/preset_check.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/actions/key_notation.hpp"
#include "core/expressions/expression.hpp"
#include "core/expressions/offset_expression.hpp"
#include "core/json/json_document.hpp"
#include "core/json/text_place.hpp"
#include "core/patterns/title_pattern.hpp"
#include "core/presets/keys/preset_keys.hpp"
#include "core/presets/preset_names.hpp"
#include "core/presets/preset_text.hpp"
#include "core/settings/text_list.hpp"
#include "core/text/encoding.hpp"
#include "tools/preset/member_places.hpp"
#include "tools/preset/tool_files.hpp"

namespace tolvane::preset {
namespace {

using json::JsonDocument;
using json::JsonKind;
using presets::KeyKind;
using presets::KeyScope;
using presets::PresetKey;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string utf8(std::u16string_view units) { return text::utf16ToUtf8(units); }
std::string inQuotes(std::u16string_view units) { return "\"" + utf8(units) + "\""; }

bool kindMatches(KeyKind expected, JsonKind found) {
    switch (expected) {
        case KeyKind::Boolean:
            return found == JsonKind::boolean;
        case KeyKind::Integer:
            return found == JsonKind::integer;
        case KeyKind::Text:
            return found == JsonKind::text;
        case KeyKind::Object:
            return found == JsonKind::object;
    }
    return false;
}

std::string_view foundKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::null:
            return "null";
        case JsonKind::real:
            return "a real number";
        case JsonKind::integer:
            return "an integer";
        case JsonKind::boolean:
            return "a boolean";
        case JsonKind::text:
            return "a text";
        case JsonKind::array:
            return "an array";
        case JsonKind::object:
            return "an object";
        default:
            return "nothing";
    }
}

std::string_view article(KeyKind kind) { return kind == KeyKind::Integer || kind == KeyKind::Object ? "an" : "a"; }

// Byte offset of the first byte that does not decode as UTF-8, or npos.
std::size_t firstInvalidUtf8(std::string_view bytes) {
    std::string again = text::utf16ToUtf8(text::utf8ToUtf16(bytes));
    if (again == bytes) return std::string_view::npos;
    auto [mine, theirs] = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
    return static_cast<std::size_t>(mine - bytes.begin());
}

// A document name that reaches outside the preset folder as a path would.
bool leavesFolder(std::u16string_view name) {
    return name.find_first_of(u"\\/:") != std::u16string_view::npos || name.find(u"..") != std::u16string_view::npos;
}

class DocumentCheck {
public:
    DocumentCheck(const std::string& fileName, std::u16string_view text, const FileExists& fileExists,
                  const SampleGeometry& sample)
        : fileName_(fileName), text_(text), fileExists_(fileExists), sample_(sample) {}

    std::vector<Finding> findings;

    void report(std::size_t position, bool placed, std::string message) {
        Finding finding{fileName_, 0, 0, std::move(message)};
        if (placed) {
            json::TextPlace place = json::placeInText(text_, position);
            finding.line = place.line;
            finding.column = place.column;
        }
        findings.push_back(std::move(finding));
    }

    // Checks the members of an object value against the keys of its scope.
    void checkObject(const JsonDocument& object, const MemberPlace* places, KeyScope scope,
                     const std::u16string& path) {
        if (places != nullptr) reportRepeatedNames(*places, path);
        std::vector<std::u16string> names;
        object.memberNamesW(u"", names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::u16string& name = names[i];
            JsonDocument value = object.getAtW(u"", static_cast<std::int32_t>(i));
            const MemberPlace* place = places != nullptr ? findMember(*places, name) : nullptr;
            Member member{name, path.empty() ? name : path + u"." + name, place};
            checkMember(member, value, scope);
        }
    }

private:
    struct Member {
        const std::u16string& name;
        std::u16string path;  // as messages show it: names joined by "."
        const MemberPlace* place;
    };

    void atName(const Member& m, const std::string& message) {
        report(m.place ? m.place->namePosition : 0, m.place != nullptr, utf8(m.path) + ": " + message);
    }
    void atValue(const Member& m, const std::string& message) {
        report(m.place ? m.place->valuePosition : 0, m.place != nullptr, utf8(m.path) + ": " + message);
    }

    void reportRepeatedNames(const MemberPlace& places, const std::u16string& path) {
        for (std::size_t i = 0; i < places.members.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (places.members[j].name != places.members[i].name) continue;
                const MemberPlace& later = places.members[i];
                std::u16string shown = path.empty() ? later.name : path + u"." + later.name;
                json::TextPlace first = json::placeInText(text_, places.members[j].namePosition);
                report(later.namePosition, true,
                       utf8(shown) + ": the name is used again; this value replaces the one on line " +
                           std::to_string(first.line));
                break;
            }
        }
    }

    void checkMember(const Member& m, const JsonDocument& value, KeyScope scope) {
        const PresetKey* key = presets::findPresetKey(scope, utf8(m.name));
        if (key == nullptr) {
            std::string message = "unknown key";
            if (const PresetKey* near = presets::nearestPresetKey(scope, utf8(m.name))) {
                message += "; did you mean \"" + std::string(near->name) + "\"?";
            }
            atName(m, message);
            return;
        }
        if (scope == KeyScope::Groups || scope == KeyScope::Items) checkReachable(m, scope);
        if (scope == KeyScope::Patterns) checkPattern(m);
        JsonKind kind = value.kindOfW(u"");
        if (!kindMatches(key->kind, kind)) {
            atValue(m, "expected " + std::string(article(key->kind)) + " " +
                           std::string(presets::keyKindName(key->kind)) + ", found " +
                           std::string(foundKindName(kind)));
            return;
        }
        if (key->kind == KeyKind::Object) {
            checkObject(value, m.place, key->inside, m.path);
            return;
        }
        if (key->kind != KeyKind::Text) return;
        std::u16string text = value.getTextW(u"");
        std::string_view name = key->name;
        if (name == "icon") {
            checkIcon(m, text);
        } else if (scope == KeyScope::Sound || name == "sound") {
            checkFile(m, text);
        } else if (scope == KeyScope::Root && (name == "offsetX" || name == "offsetY")) {
            checkOffset(m, text, name == "offsetX" ? expressions::OffsetAxis::X : expressions::OffsetAxis::Y);
        } else if (name == "click" || name == "rclick") {
            checkAction(m, text);
        } else if (scope == KeyScope::Patterns) {
            checkDocumentName(m, text);
        }
    }

    // Group and item names go into paths as they are, where these characters mean something else.
    void checkReachable(const Member& m, KeyScope scope) {
        static constexpr struct {
            char16_t unit;
            const char* meaning;
        } kPathUnits[] = {{u'.', "\".\" separates names"},
                          {u'[', "\"[\" starts an index"},
                          {u']', "\"]\" ends an index"},
                          {u'\\', "\"\\\" escapes the next character"}};
        for (const auto& entry : kPathUnits) {
            if (m.name.find(entry.unit) == std::u16string::npos) continue;
            atName(m, std::string(scope == KeyScope::Groups ? "the group" : "the item") +
                          " name cannot be reached by a path: " + entry.meaning + " there");
            return;
        }
    }

    // The bar loads icons from inside the preset folder only.
    void checkIcon(const Member& m, const std::u16string& name) {
        if (name.empty() || presets::isInsideFolder(name)) {
            checkFile(m, name);
        } else {
            atValue(m, "the icon " + inQuotes(name) + " is not inside the preset folder, so the bar does not load it");
        }
    }

    void checkFile(const Member& m, const std::u16string& name) {
        if (name.empty() || fileExists_(name)) return;
        atValue(m, "no file " + inQuotes(name) + " in the preset folder");
    }

    void checkOffset(const Member& m, const std::u16string& expression, expressions::OffsetAxis axis) {
        bool x = axis == expressions::OffsetAxis::X;
        std::string substituted = expressions::substituteOffsetVariables(
            text::utf16ToCp936(expression), axis, x ? sample_.left : sample_.top, x ? sample_.width : sample_.height,
            x ? sample_.barWidth : sample_.barHeight);
        if (!expressions::evaluateExpression(substituted, false).empty()) return;
        atValue(m, inQuotes(expression) + " does not evaluate (tried as " + utf8(text::cp936ToUtf16(substituted)) +
                       ", with the window at " + std::to_string(sample_.left) + "," + std::to_string(sample_.top) +
                       " sized " + std::to_string(sample_.width) + "x" + std::to_string(sample_.height) +
                       " and the bar " + std::to_string(sample_.barWidth) + "x" + std::to_string(sample_.barHeight) +
                       ")");
    }

    void checkPattern(const Member& m) {
        patterns::TitlePattern pattern;
        if (!pattern.execute(m.name, u"")) atName(m, "the title pattern does not compile");
    }

    void checkDocumentName(const Member& m, const std::u16string& name) {
        if (name.empty()) return;  // the preset's main document
        if (leavesFolder(name)) {
            atValue(m, "the document name " + inQuotes(name) + " would leave the preset folder");
        } else if (!presets::isPlainName(name)) {
            atValue(m, "the document name " + inQuotes(name) +
                           " is no plain file name (a device name, wildcard, control character, or a trailing dot or "
                           "space), so the bar refuses it");
        } else if (!fileExists_(name + u".json")) {
            atValue(m, "no document " + inQuotes(name + u".json") + " in the preset folder");
        }
    }

    void checkAction(const Member& m, const std::u16string& action) {
        settings::TextList fields = settings::splitList(action, u"||");
        if (fields.empty()) return;
        const std::u16string& verb = fields[0];
        const std::u16string argument = fields.size() > 1 ? fields[1] : std::u16string();
        static constexpr std::u16string_view kVerbs[] = {u"self", u"key", u"run", u"web", u"window"};
        if (std::find(std::begin(kVerbs), std::end(kVerbs), verb) == std::end(kVerbs)) {
            atValue(m, "unknown action " + inQuotes(verb) + "; the actions are self, key, run, web and window");
            return;
        }
        if (fields.size() < 2) {
            atValue(m, "the action " + inQuotes(verb) + " needs a value after \"||\"");
        } else if (verb == u"self" && argument != u"exit" && argument != u"mini") {
            atValue(m, "\"self\" does nothing with " + inQuotes(argument) + "; it takes exit or mini");
        } else if (verb == u"window" && argument != u"top" && argument != u"opacity") {
            atValue(m, "\"window\" does nothing with " + inQuotes(argument) + "; it takes top or opacity");
        } else if (verb == u"key") {
            actions::KeySequence keys = actions::parseKeyNotation(argument);
            if (keys.error) {
                atValue(m, "the keys " + inQuotes(argument) +
                               " are not sent: " + std::string(actions::describeKeyNotationError(keys.error->code)) +
                               " at character " + std::to_string(keys.error->position + 1));
            }
        }
    }

    const std::string& fileName_;
    std::u16string_view text_;
    const FileExists& fileExists_;
    SampleGeometry sample_;
};

std::filesystem::path pathOf(const std::string& utf8Path) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8Path.data()), utf8Path.size()));
}

std::string nameOf(const std::filesystem::path& path) {
    std::u8string name = path.filename().u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

bool isJsonName(const std::string& name) {
    if (name.size() <= 5) return false;
    std::string extension = name.substr(name.size() - 5);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".json";
}

}  // namespace

std::vector<Finding> checkPresetDocument(const std::string& fileName, std::string_view bytes,
                                         const FileExists& fileExists, const SampleGeometry& sample) {
    if (bytes.empty()) return {{fileName, 0, 0, "the file is empty"}};
    std::u16string units = presets::presetTextOf(bytes);
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    DocumentCheck check(fileName, units, fileExists, sample);
    if (std::size_t bad = firstInvalidUtf8(bytes); bad != std::string_view::npos) {
        check.report(text::utf8ToUtf16(bytes.substr(0, bad)).size(), true,
                     "the file is not valid UTF-8 here; the bar reads such bytes as U+FFFD");
    }
    JsonDocument doc;
    json::ParseOutcome outcome = presets::parsePresetText(doc, std::u16string_view(units.c_str(), units.size()));
    if (outcome.code != json::JsonParseError::success) {
        check.findings.push_back({fileName, outcome.line, outcome.column,
                                  "the document does not parse: " + std::string(json::parseErrorName(outcome.code)) +
                                      " (" + std::to_string(static_cast<int>(outcome.code)) + ")"});
        return check.findings;
    }
    if (doc.kindOfW(u"") != JsonKind::object) {
        check.findings.push_back({fileName, 1, 1, "the document is not an object"});
        return check.findings;
    }
    MemberPlace places = locateMembers(units, true);  // the bar decodes the escape of a UTF-16 unit
    check.checkObject(doc, &places, KeyScope::Root, u"");
    return check.findings;
}

std::vector<Finding> checkPresetFolder(const std::string& folderUtf8) {
    std::filesystem::path folder = pathOf(folderUtf8);
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && isJsonName(nameOf(it->path()))) names.push_back(nameOf(it->path()));
    }
    if (ec) return {{"", 0, 0, "cannot list the preset folder: " + ec.message()}};
    std::sort(names.begin(), names.end());
    FileExists fileExists = [&folderUtf8](std::u16string_view relative) {
        std::string name = utf8(relative);
#ifndef _WIN32
        std::replace(name.begin(), name.end(), '\\', '/');
#endif
        std::error_code ignored;
        return std::filesystem::is_regular_file(pathOf(folderUtf8 + "/" + name), ignored);
    };
    std::vector<Finding> findings;
    if (std::find(names.begin(), names.end(), "config.json") == names.end()) {
        findings.push_back({"config.json", 0, 0, "the preset has no main document"});
    }
    for (const std::string& name : names) {
        std::string bytes, error;
        if (!tools::readWholeFile(folderUtf8 + "/" + name, bytes, error)) {
            findings.push_back({name, 0, 0, error});
            continue;
        }
        std::vector<Finding> found = checkPresetDocument(name, bytes, fileExists);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    return findings;
}

std::string formatFinding(const Finding& finding, std::string_view folderUtf8) {
    std::string line(folderUtf8);
    if (!finding.file.empty()) {
        if (!line.empty() && line.back() != '/' && line.back() != '\\') line += '/';
        line += finding.file;
    }
    if (finding.line > 0) line += ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column);
    return line + ": " + finding.message;
}

}  // namespace tolvane::preset
