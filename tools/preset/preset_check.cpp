#include "tools/preset/preset_check.hpp"

#include <algorithm>
#include <optional>

#include "core/json/json_document.hpp"
#include "core/json/text_place.hpp"
#include "core/patterns/title_pattern.hpp"
#include "core/presets/bar_settings.hpp"
#include "core/presets/image_signature.hpp"
#include "core/presets/keys/preset_keys.hpp"
#include "core/presets/preset_encoding.hpp"
#include "core/presets/preset_names.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "core/text/nearest_name.hpp"
#include "tools/preset/action_check.hpp"
#include "tools/preset/member_places.hpp"
#include "tools/preset/parse_failure.hpp"
#include "tools/preset/range_check.hpp"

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

std::u16string withSlashes(std::u16string_view name) {
    std::u16string out(name);
    std::replace(out.begin(), out.end(), u'\\', u'/');
    return out;
}

constexpr std::u16string_view kJson = u".json";

bool endsWithJson(std::u16string_view name) {
    if (name.size() <= kJson.size()) return false;
    std::u16string_view tail = name.substr(name.size() - kJson.size());
    return std::equal(tail.begin(), tail.end(), kJson.begin(), [](char16_t a, char16_t b) {
        return (a >= u'A' && a <= u'Z' ? static_cast<char16_t>(a + 0x20) : a) == b;
    });
}

// The groups of plain text in a title pattern, "(O)": they only group, so their author most
// likely meant the parentheses as text. Positions of each "(" and its ")".
std::vector<std::pair<std::size_t, std::size_t>> literalGroups(std::u16string_view pattern) {
    auto isSyntax = [](char16_t c) {
        return std::u16string_view(u"\\^$.|?*+()[]{}").find(c) != std::u16string_view::npos;
    };
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'[') inClass = true;
        if (c == u']') inClass = false;
        if (inClass || c != u'(') continue;
        std::size_t close = i + 1;
        while (close < pattern.size() && !isSyntax(pattern[close])) ++close;
        if (close == pattern.size() || pattern[close] != u')' || close == i + 1) continue;
        const bool quantified = close + 1 < pattern.size() &&
                                std::u16string_view(u"?*+{").find(pattern[close + 1]) != std::u16string_view::npos;
        if (!quantified) groups.emplace_back(i, close);
    }
    return groups;
}

// The title a pattern spells out: without its anchors and with escaped characters as text.
std::u16string literalTitleOf(std::u16string_view pattern) {
    if (pattern.starts_with(u'^')) pattern.remove_prefix(1);
    if (pattern.ends_with(u'$') && !pattern.ends_with(u"\\$")) pattern.remove_suffix(1);
    std::u16string title;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'\\' && i + 1 < pattern.size()) ++i;
        title += pattern[i];
    }
    return title;
}

// The pattern with the parentheses of those groups escaped.
std::u16string withEscapedGroups(std::u16string_view pattern,
                                 const std::vector<std::pair<std::size_t, std::size_t>>& groups) {
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool paren =
            std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g.first == i || g.second == i; });
        if (paren) out += u'\\';
        out += pattern[i];
    }
    return out;
}

// The first icon a document names for groups or for items, kept to say once that none is shown.
struct IconUse {
    std::optional<std::size_t> position;
    std::u16string path;
};

class DocumentCheck {
public:
    DocumentCheck(const std::string& fileName, std::u16string_view text, const PresetFiles& files,
                  const SampleGeometry& sample)
        : fileName_(fileName), text_(text), files_(files), sample_(sample) {}

    DocumentReport report_;

    void report(std::size_t position, bool placed, std::string message, bool note = false) {
        Finding finding{fileName_, 0, 0, std::move(message), note};
        if (placed) {
            json::TextPlace place = json::placeInText(text_, position);
            finding.line = place.line;
            finding.column = place.column;
        }
        report_.findings.push_back(std::move(finding));
    }

    void checkDocument(const JsonDocument& doc, const MemberPlace& places) {
        checkObject(doc, &places, KeyScope::Root, u"");
        const std::size_t walked = report_.findings.size();
        for (const ValueFinding& value : rangeFindings(doc)) {
            const MemberPlace* place = placeOf(places, value.path);
            report(place ? place->valuePosition : 0, place != nullptr, utf8(value.path) + ": " + value.message);
        }
        reportHiddenIcons(doc, groupIcons_, u"menuIconShow", "group");
        reportHiddenIcons(doc, itemIcons_, u"itemIconShow", "item");
        placeAmongTheWalked(walked);
    }

private:
    // Findings made after the walk go before the first walked finding further on in the text,
    // so that messages follow the text while the walk keeps its own order.
    void placeAmongTheWalked(std::size_t walked) {
        std::vector<Finding>& all = report_.findings;
        std::vector<Finding> late(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(walked)),
                                  std::make_move_iterator(all.end()));
        all.resize(walked);
        auto after = [](const Finding& a, const Finding& b) {
            return a.line != b.line ? a.line > b.line : a.column > b.column;
        };
        for (Finding& finding : late) {
            auto at = std::find_if(all.begin(), all.end(), [&](const Finding& f) { return after(f, finding); });
            all.insert(at, std::move(finding));
        }
    }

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

    // The place of a member named by a path of plain names ("window.w").
    static const MemberPlace* placeOf(const MemberPlace& root, std::u16string_view path) {
        const MemberPlace* place = &root;
        while (place != nullptr) {
            std::size_t dot = path.find(u'.');
            place = findMember(*place, path.substr(0, dot));
            if (dot == std::u16string_view::npos) break;
            path.remove_prefix(dot + 1);
        }
        return place;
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
            checkIcon(m, text, scope == KeyScope::Group ? groupIcons_ : itemIcons_);
        } else if (scope == KeyScope::Sound || name == "sound") {
            checkFile(m, text);
        } else if (scope == KeyScope::Root && (name == "offsetX" || name == "offsetY")) {
            auto axis = name == "offsetX" ? expressions::OffsetAxis::X : expressions::OffsetAxis::Y;
            for (const std::string& message : offsetMessages(text, axis, sample_)) atValue(m, message);
        } else if (name == "click" || name == "rclick") {
            for (const std::string& message : actionMessages(text)) atValue(m, message);
            for (const std::string& note : actionNotes(text))
                report(m.place ? m.place->valuePosition : 0, m.place != nullptr, utf8(m.path) + ": " + note, true);
        } else if (scope == KeyScope::Patterns) {
            checkDocumentName(m, text);
        }
    }

    // The bar finds groups and items by their place, so any name works on the bar; the
    // tool's get and set paths, where these characters mean something else, cannot name them.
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
            report(m.place ? m.place->namePosition : 0, m.place != nullptr,
                   utf8(m.path) + ": " + (scope == KeyScope::Groups ? "the group" : "the item") +
                       " name works on the bar, but get and set paths cannot name it: " + entry.meaning + " there",
                   true);
            return;
        }
    }

    // The bar loads icons from inside the preset folder only, and decodes these image formats.
    void checkIcon(const Member& m, const std::u16string& name, IconUse& use) {
        if (name.empty()) return;
        if (!use.position && m.place != nullptr) use = {m.place->valuePosition, m.path};
        if (!presets::isInsideFolder(name)) {
            atValue(m, "the icon " + inQuotes(name) + " is not inside the preset folder, so the bar does not load it");
            return;
        }
        if (!checkFile(m, name)) return;
        std::optional<std::string> head = files_.leadingBytes(name, presets::kImageSignatureLength);
        if (head && presets::imageFormatOf(*head) == presets::ImageFormat::None) {
            atValue(m,
                    "the icon " + inQuotes(name) + " is not a PNG, ICO, BMP, JPEG or GIF image, so the bar shows none");
        }
    }

    // False, after a finding, when the file a document names is missing.
    bool checkFile(const Member& m, const std::u16string& name) {
        if (name.empty() || files_.exists(name)) return true;
        std::string message = "no file " + inQuotes(name) + " in the preset folder";
        if (!folderNames_) folderNames_ = files_.names();
        std::vector<std::u16string_view> candidates(folderNames_->begin(), folderNames_->end());
        if (auto near = text::nearestName(withSlashes(name), candidates))
            message += "; did you mean " + inQuotes(*near) + "?";
        atValue(m, message);
        return false;
    }

    // Icons named while the bar is told not to show them: said once, at the first.
    void reportHiddenIcons(const JsonDocument& doc, const IconUse& use, std::u16string_view flag,
                           std::string_view kind) {
        if (!use.position || doc.getBoolW(flag)) return;
        report(
            *use.position, true,
            utf8(use.path) + ": " + utf8(flag) + " is not true, so the bar shows no " + std::string(kind) + " icons");
    }

    void checkPattern(const Member& m) {
        patterns::TitlePattern pattern;
        if (!pattern.execute(m.name, u"")) {
            atName(m, "the title pattern does not compile");
            return;
        }
        // "打开(O)" reads as 打开 and a group holding O, so a title with the parentheses never matches.
        const std::u16string title = literalTitleOf(m.name);
        if (pattern.execute(m.name, title) && pattern.matchCount() > 0) return;
        const auto groups = literalGroups(m.name);
        if (groups.empty()) return;
        std::u16string escaped = withEscapedGroups(m.name, groups);
        if (!pattern.execute(escaped, title) || pattern.matchCount() == 0) return;
        const auto [open, close] = groups.front();
        const std::u16string_view name(m.name);
        std::u16string written;  // as the member name is written in JSON: each backslash doubled
        for (char16_t c : escaped) written += c == u'\\' ? std::u16string(u"\\\\") : std::u16string(1, c);
        report(m.place ? m.place->namePosition : 0, m.place != nullptr,
               utf8(m.path) + ": the title pattern does not match the title " + inQuotes(title) +
                   " it spells: " + inQuotes(name.substr(open, close + 1 - open)) + " is a group, which matches " +
                   inQuotes(name.substr(open + 1, close - open - 1)) +
                   " without the parentheses; to match them, write the name as " + inQuotes(written),
               true);
    }

    void checkDocumentName(const Member& m, const std::u16string& name) {
        if (name.empty()) return;  // the preset's main document
        if (leavesFolder(name)) {
            atValue(m, "the document name " + inQuotes(name) + " would leave the preset folder");
        } else if (!presets::isPlainName(name)) {
            atValue(m, "the document name " + inQuotes(name) +
                           " is no plain file name (a device name, wildcard, control character, or a trailing dot or "
                           "space), so the bar refuses it");
        } else if (!files_.exists(name + u".json")) {
            std::string message = "no document " + inQuotes(name + u".json") + " in the preset folder";
            if (endsWithJson(name)) {
                message += "; the bar adds \".json\" itself: did you mean " +
                           inQuotes(name.substr(0, name.size() - kJson.size())) + "?";
            }
            atValue(m, message);
        } else {
            report_.documentNames.push_back(name);
        }
    }

    const std::string& fileName_;
    std::u16string_view text_;
    const PresetFiles& files_;
    SampleGeometry sample_;
    std::optional<std::vector<std::u16string>> folderNames_;  // listed at the first missing file
    IconUse groupIcons_;
    IconUse itemIcons_;
};

}  // namespace

DocumentReport checkPresetDocument(const std::string& fileName, std::string_view bytes, const PresetFiles& files,
                                   const SampleGeometry& sample) {
    if (bytes.empty()) return {{{fileName, 0, 0, "the file is empty"}}, {}, false};
    // Read as UTF-8, another encoding gives one parse error or names garbled into look-alikes.
    switch (presets::presetFileEncodingOf(bytes)) {
        case presets::PresetFileEncoding::Utf16:
            return {{{fileName, 0, 0, "this file is UTF-16; save it as UTF-8"}}, {}, false};
        case presets::PresetFileEncoding::Gbk:
            return {{{fileName, 0, 0, "this file is not UTF-8 (it reads as GBK): save it as UTF-8"}}, {}, false};
        case presets::PresetFileEncoding::Utf8:
            break;
    }
    std::u16string units = presets::presetTextOf(bytes);
    JsonDocument doc;
    json::ParseOutcome outcome = presets::parsePresetText(doc, std::u16string_view(units.c_str(), units.size()));
    SampleGeometry tried = sample;
    if (auto size = presets::storedSizeOf(doc)) {
        tried.barWidth = size->width;
        tried.barHeight = size->height;
    }
    DocumentCheck check(fileName, units, files, tried);
    if (bytes.starts_with(kByteOrderMark)) {
        check.report(0, true,
                     "the file starts with a UTF-8 byte-order mark; the bar skips it, and saves the file "
                     "without one",
                     true);
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (std::size_t bad = firstInvalidUtf8(bytes); bad != std::string_view::npos) {
        check.report(text::utf8ToUtf16(bytes.substr(0, bad)).size(), true,
                     "the file is not valid UTF-8 here; the bar reads such bytes as U+FFFD");
    }
    if (outcome.code != json::JsonParseError::success) {
        ParseFailure failure = explainParseFailure(units, outcome);
        std::string code = std::string(json::parseErrorName(outcome.code)) + " (" +
                           std::to_string(static_cast<int>(outcome.code)) + ")";
        if (failure.comment) {
            check.report_.findings.push_back({fileName, failure.comment->line, failure.comment->column,
                                              "the document does not parse: " + failure.detail +
                                                  " (the parser stopped at " + std::to_string(outcome.line) + ":" +
                                                  std::to_string(outcome.column) + " with " + code + ")"});
        } else {
            check.report_.findings.push_back(
                {fileName, outcome.line, outcome.column,
                 "the document does not parse: " + code + (failure.detail.empty() ? "" : "; " + failure.detail)});
        }
        return std::move(check.report_);
    }
    check.report_.parsed = true;
    if (doc.kindOfW(u"") != JsonKind::object) {
        check.report_.findings.push_back({fileName, 1, 1, "the document is not an object"});
        return std::move(check.report_);
    }
    MemberPlace places = locateMembers(units, true);  // the bar decodes the escape of a UTF-16 unit
    check.checkDocument(doc, places);
    return std::move(check.report_);
}

}  // namespace tolvane::preset
