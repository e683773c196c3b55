// Parses arbitrary text with loadTextW and runs path operations on the result.
// Input: one flag byte (bit 0 decodeUnicode, bit 1 ignoreOutside, bit 2 raw
// UTF-16LE instead of UTF-8), then the text; after a U+0001 unit, paths
// separated by U+0002 units are read, set and removed on copies.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/json/json_document.hpp"
#include "core/json/json_path.hpp"
#include "core/text/encoding.hpp"

namespace {

using tolvane::json::JsonDocument;
using tolvane::json::JsonKind;
using tolvane::json::JsonValue;

void check(bool condition) {
    if (!condition) std::abort();
}

// Writing turns a lone line feed into CR LF on the way back (except at the start of a name).
std::u16string afterRoundTrip(std::u16string_view units, bool name) {
    std::u16string out;
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (units[k] == u'\n' && !(name && k == 0) && (out.empty() || out.back() != u'\r')) out += u'\r';
        out += units[k];
    }
    return out;
}

// Same shape, values and texts, allowing for what one write-and-read changes.
bool sameAfterRoundTrip(const JsonValue& a, const JsonValue& b) {
    std::vector<std::pair<const JsonValue*, const JsonValue*>> work{{&a, &b}};
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        // A generated number text without a point ("2", "-0") reads back as an integer of the same value.
        bool xNumber = x->kind == JsonKind::real || x->kind == JsonKind::integer;
        bool yNumber = y->kind == JsonKind::real || y->kind == JsonKind::integer;
        if (xNumber && yNumber) {
            double xv = x->kind == JsonKind::real ? x->payload.real : static_cast<double>(x->payload.integer);
            double yv = y->kind == JsonKind::real ? y->payload.real : static_cast<double>(y->payload.integer);
            // Copies carry "%.13g" texts, which keep 13 significant digits.
            if (xv != yv && xv == xv && !(std::fabs(xv - yv) <= 1e-12 * std::fmax(std::fabs(xv), std::fabs(yv)))) {
                return false;
            }
            if (afterRoundTrip(x->keyName.view(), true) != y->keyName.view()) return false;
            continue;
        }
        if (x->kind != y->kind || x->count() != y->count()) return false;
        if (afterRoundTrip(x->keyName.view(), true) != y->keyName.view()) return false;
        switch (x->kind) {
            case JsonKind::text:
                if (afterRoundTrip(x->textView(), false) != y->textView()) return false;
                break;
            case JsonKind::boolean:
                if (x->payload.boolean != y->payload.boolean) return false;
                break;
            default:
                break;
        }
        for (std::uint32_t i = 0; i < x->count(); ++i) work.push_back({x->childAt(i), y->childAt(i)});
    }
    return true;
}

bool isEmptied(const JsonValue& v) {
    switch (v.kind) {
        case JsonKind::array:
        case JsonKind::object:
            return v.count() == 0;
        case JsonKind::text:
            return v.textView().empty();
        default:
            return v.payload.integer == 0 && v.literalText.length == 0;
    }
}

void checkRoundTrip(const JsonDocument& doc) {
    std::u16string first = doc.toTextW();
    JsonDocument second;
    check(second.loadTextW(first));
    check(sameAfterRoundTrip(*doc.rootValue(), *second.rootValue()));
    std::u16string again = second.toTextW();
    JsonDocument third;
    check(third.loadTextW(again));
    // A number text holding blanks is written as its value, which may turn a real into an integer.
    check(sameAfterRoundTrip(*second.rootValue(), *third.rootValue()));
}

// Paths that index far out make arrays of up to a million nulls in each copy below;
// correct, but too slow and large under the sanitizers to be worth a run.
bool modestIndexes(std::u16string_view path) {
    tolvane::json::SegmentList segments(path);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].kind == tolvane::json::PathSegment::Kind::index && segments[i].index > 4096) return false;
    }
    return true;
}

void exercisePath(JsonDocument& doc, std::u16string_view path) {
    (void)doc.getTextW(path);
    (void)doc.getIntW(path);
    (void)doc.getInt64W(path);
    (void)doc.getRealW(path);
    (void)doc.getBoolW(path);
    (void)doc.literalOfW(path);
    (void)doc.keyNameW(path);
    JsonKind kind = doc.kindOfW(path);
    bool hasSegments = tolvane::json::SegmentList(path).size() > 0;
    check(doc.hasKeyW(path) == (hasSegments && kind != JsonKind::missing));
    std::vector<std::u16string> names;
    check(doc.memberNamesW(path, names) == (kind == JsonKind::object ? doc.countOfW(path) : 0));
    std::vector<JsonDocument> children;
    (void)doc.childrenW(path, children);
    (void)doc.toTextW(path, {true, true, 16});
    (void)doc.getAtW(path, 0);
    (void)doc.parentOfW(path);

    if (!modestIndexes(path)) return;
    JsonDocument copy = doc.cloneAtW();
    if (copy.setTextW(path, u"set\U0001F600")) check(copy.getTextW(path) == u"set\U0001F600");
    checkRoundTrip(copy);
    JsonDocument other = doc.cloneAtW();
    other.setMemberW(path, u"m", doc);
    other.appendW(path, copy);
    other.removeKeyW(path, u"m");
    other.removeAtW(path, 0);
    other.clearValueW(path);
    other.sortKeysW(path, true, true);
    other.mergeTextW(path, u"{\"a\":{\"b\":1}}", false, true);
    checkRoundTrip(other);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 64 * 1024) return 0;
    std::uint8_t flags = data[0];
    std::u16string units;
    if (flags & 4) {
        for (std::size_t k = 1; k + 1 < size; k += 2) units += static_cast<char16_t>(data[k] | data[k + 1] << 8);
    } else {
        units = tolvane::text::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    std::u16string text = units;
    std::vector<std::u16string> paths;
    std::size_t cut = units.find(u'\x01');
    if (cut != std::u16string::npos) {
        text = units.substr(0, cut);
        std::u16string rest = units.substr(cut + 1);
        std::size_t start = 0;
        while (paths.size() < 8) {
            std::size_t end = rest.find(u'\x02', start);
            paths.push_back(rest.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
    }
    JsonDocument doc;
    tolvane::json::ParseOutcome outcome;
    bool ok = doc.loadTextW(text, {(flags & 1) != 0, (flags & 2) != 0}, &outcome);
    check(ok == (outcome.code == tolvane::json::JsonParseError::success));
    check(!doc.isEmpty());
    if (!ok) {
        check(isEmptied(*doc.rootValue()));
        check(outcome.position >= 0 && static_cast<std::size_t>(outcome.position) <= text.size() + 1);
        return 0;
    }
    check(outcome.position == 0);
    checkRoundTrip(doc);
    for (const auto& path : paths) exercisePath(doc, path);
    return 0;
}
