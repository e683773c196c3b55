#include "core/json/json_parser.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/json/element_list.hpp"
#include "core/json/member_table.hpp"
#include "core/json/number_reading.hpp"
#include "core/json/pool.hpp"
#include "core/json/unit_scan.hpp"

// A build with this set to 0 reads every member with the general scan, whatever the
// options say: the shortcut for members of the usual form is then not compiled in.
#ifndef TOLVANE_JSON_FAST_MEMBERS
#define TOLVANE_JSON_FAST_MEMBERS 1
#endif

namespace tolvane::json {
namespace {

using detail::isScanBlank;

constexpr bool kFastMembersBuilt = TOLVANE_JSON_FAST_MEMBERS != 0;

constexpr std::size_t kFirstStackRoom = 1024;
// Texts from this many units on are parsed into a region of their own: smaller
// documents would leave most of a region chunk unused.
constexpr std::size_t kRegionThreshold = 8192;

bool isQuote(char16_t c) { return c == u'"' || c == u'\''; }

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Unescapes s[0..length) in place and returns the new length. Positions count
// from the start of the run, so backslash-n at its very start gives a lone LF.
std::size_t unescape(char16_t* s, std::size_t length, bool decodeUnicode) {
    std::size_t r = 0;
    std::size_t w = 0;
    while (r < length) {
        char16_t c = s[r];
        if (c != u'\\') {
            s[w++] = c;
            ++r;
            continue;
        }
        char16_t next = r + 1 < length ? s[r + 1] : char16_t{0};
        switch (next) {
            case u'\\':
            case u'/':
            case u'"':
                s[w++] = next;
                r += 2;
                continue;
            case u'b':
                s[w++] = 0x08;
                r += 2;
                continue;
            case u't':
                s[w++] = 0x09;
                r += 2;
                continue;
            case u'r':
                s[w++] = 0x0D;
                r += 2;
                continue;
            case u'f':
                s[w++] = 0x0C;
                r += 2;
                continue;
            case u'n':
                if (w > 0 && s[w - 1] != 0x0D) {
                    s[w++] = 0x0D;
                    s[w++] = 0x0A;
                } else {
                    s[w++] = 0x0A;
                }
                r += 2;
                continue;
            case u'u':
                if (decodeUnicode && r + 5 < length) {
                    int d0 = hexValue(s[r + 2]), d1 = hexValue(s[r + 3]), d2 = hexValue(s[r + 4]),
                        d3 = hexValue(s[r + 5]);
                    if (d0 >= 0 && d1 >= 0 && d2 >= 0 && d3 >= 0) {
                        s[w++] = static_cast<char16_t>(d0 << 12 | d1 << 8 | d2 << 4 | d3);
                        r += 6;
                        continue;
                    }
                }
                break;
            default:
                break;
        }
        s[w++] = c;  // the backslash stays; the next unit is read normally
        ++r;
    }
    return w;
}

enum class Classified { Value, NotValue, StoreFailed };

// What the container on top of the stack expects at the next unit.
enum class ContainerState {
    ExpectingName,   // an object's next member name
    ExpectingValue,  // an array's next element, or a member value after its colon
    NestedClosed,    // a nested container has just closed: a comma may follow
};

// A run of units of the text: a member name or a value token.
struct Run {
    std::size_t start = 0;
    std::size_t length = 0;
    bool backslash = false;  // holds an escape, so it is unescaped before use
};

// What ended the scan of a member.
enum class MemberEnd { Comma, ObjectClosed, TextEnd };

// A member's name and value as found in the text.
struct MemberRuns {
    Run name;
    Run value;
    MemberEnd end = MemberEnd::TextEnd;
    bool colon = false;  // the ":" after the name was read
};

// Which part of a member the general scan is reading.
enum class MemberPart { Name, Value };

// The general scan's progress through one member.
struct MemberScan {
    MemberRuns runs;
    MemberPart part = MemberPart::Name;
    char16_t quote = 0;            // the open quote unit; 0 when none is open
    bool nameQuoteClosed = false;  // a quoted name has ended: only blanks and ":" may follow

    Run& current() { return part == MemberPart::Name ? runs.name : runs.value; }
};

class Parser {
public:
    Parser(JsonValue* root, const char16_t* text, std::size_t n, ParseOptions options)
        : root_(root), t_(text), n_(n), options_(options), fastMembers_(kFastMembersBuilt && options.fastMembers) {
        stack_.reserve(kFirstStackRoom);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { release(topToken_); }

    ParseOutcome run() {
        emptyValue(*root_);
        std::size_t i = 0;
        ParseOutcome outcome;
        for (;; ++i) {
            // Units before n are never zero, and the zero at n is a blank too.
            i = detail::skipBlanks(t_, i, n_);
            if (i >= n_) {
                i = n_ + 1;
                break;
            }
            char16_t c = t_[i];
            if (c == u'{') {
                outcome = open(JsonKind::object, i);
            } else if (c == u'[') {
                outcome = open(JsonKind::array, i);
            } else {
                outcome = scan(i);
            }
            if (outcome.code != JsonParseError::success || wholeTextTaken_) break;
        }
        if (outcome.code == JsonParseError::success && !stack_.empty()) {
            bool object = stack_.back().container->kind == JsonKind::object;
            outcome =
                fail(JsonParseError::unclosed, i, object ? ParseExpectation::ObjectEnd : ParseExpectation::ArrayEnd);
        }
        if (outcome.code != JsonParseError::success) emptyValue(*root_);
        return outcome;
    }

private:
    struct Entry {
        JsonValue* container;
        ContainerState state;
    };

    static std::int32_t clampPosition(std::size_t i) {
        return i > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::numeric_limits<std::int32_t>::max()
                   : static_cast<std::int32_t>(i);
    }
    static ParseOutcome fail(JsonParseError code, std::size_t position, ParseExpectation expected) {
        return {code, clampPosition(position), 0, 0, expected, clampPosition(position)};
    }
    // A failure reported at `position` by the engine's rules whose fault stands at `faultAt`.
    static ParseOutcome failAt(JsonParseError code, std::size_t position, std::size_t faultAt,
                               ParseExpectation expected) {
        ParseOutcome outcome = fail(code, position, expected);
        outcome.faultPosition = clampPosition(faultAt);
        return outcome;
    }
    static bool failed(const ParseOutcome& outcome) { return outcome.code != JsonParseError::success; }

    // A token at `start` that is no value. When a whole value stands there with more
    // after it, a separator was left out; otherwise the value itself is wrong.
    ParseOutcome failAtToken(std::size_t start, JsonKind container) const {
        return fail(JsonParseError::badToken, start, expectationAtToken(start, container));
    }

    ParseExpectation expectationAtToken(std::size_t start, JsonKind container) const {
        const char16_t first = at(start);
        if (isQuote(first)) {
            std::size_t k = start + 1;
            while (k < n_ && t_[k] != first) k += t_[k] == u'\\' ? 2 : 1;
            if (k >= n_) return ParseExpectation::ClosingQuote;
        } else {
            std::size_t end = start;
            while (end < n_ && !endsPlainToken(t_[end]) && t_[end] != u']' && t_[end] != u':') ++end;
            std::u16string_view word(t_ + start, end - start);
            bool value =
                word == u"null" || word == u"true" || word == u"false" || numberShape(word) != NumberShape::NotANumber;
            if (!value) return ParseExpectation::Value;
        }
        return container == JsonKind::object ? ParseExpectation::CommaOrObjectEnd : ParseExpectation::CommaOrArrayEnd;
    }

    char16_t at(std::size_t k) const { return k < n_ ? t_[k] : char16_t{0}; }

    // The number of units an escape at i spans: six for backslash-u, else two, never past the end.
    std::size_t escapeLength(std::size_t i) const {
        std::size_t step = at(i + 1) == u'u' ? 6 : 2;
        return step > n_ - i ? n_ - i : step;
    }

    // After a comma at i: moves i to the next unit that is not blank when that unit
    // begins another member or element, which the container's scan then reads on
    // itself; false when the main loop must look at it (an end, "{" or "[").
    bool continuesAfterComma(std::size_t& i) const {
        std::size_t next = detail::skipBlanks(t_, i + 1, n_);
        if (next >= n_ || t_[next] == u'{' || t_[next] == u'[') return false;
        i = next;
        return true;
    }

    // Number of units from i on that are neither a quote nor a backslash.
    std::size_t plainRun(std::size_t i) const { return detail::findQuoteOrBackslash(t_, i, n_) - i; }

    // The run's units, unescaped when it holds a backslash.
    std::u16string_view unescapedRun(const Run& run) {
        if (!run.backslash) return std::u16string_view(t_ + run.start, run.length);
        return unescapedCopy(run.start, run.length);
    }

    [[gnu::noinline]] std::u16string_view unescapedCopy(std::size_t start, std::size_t length) {
        std::u16string_view run(t_ + start, length);
        if (scratch_.size() < length) scratch_.resize(length);
        std::copy(run.begin(), run.end(), scratch_.begin());
        return std::u16string_view(scratch_.data(), unescape(scratch_.data(), length, options_.decodeUnicode));
    }

    // Only a decoded backslash-u can put a zero unit into a run.
    bool mayHoldZero(const Run& run) const { return run.backslash && options_.decodeUnicode; }

    // A member name as stored: unescaped, and cut at a decoded zero unit (callers refuse an empty one).
    std::u16string_view memberName(const Run& name) {
        std::u16string_view units = unescapedRun(name);
        return mayHoldZero(name) ? untilZero(units) : units;
    }

    // Classifies the token into a new value.
    Classified classify(const Run& token, JsonValue*& out) {
        out = nullptr;
        std::u16string_view s(t_ + token.start, token.length);
        if (s.empty()) return Classified::NotValue;
        if (isQuote(s[0])) {
            if (s.back() != s[0]) return Classified::NotValue;
            std::u16string_view u = unescapedRun(token);
            std::size_t zero = mayHoldZero(token) ? u.find(u'\0') : std::u16string_view::npos;
            std::u16string_view body;
            if (zero != std::u16string_view::npos) {
                body = u.substr(1, zero - 1);  // a decoded zero ends the text
            } else if (u.size() >= 2) {
                body = u.substr(1, u.size() - 2);
            }
            out = newTextValueExact(body);
            return out ? Classified::Value : Classified::StoreFailed;
        }
        if (s == u"null") {
            out = newNullValue();
        } else if (s == u"true") {
            out = newBoolValue(true);
        } else if (s == u"false") {
            out = newBoolValue(false);
        } else {
            NumberShape shape = numberShape(s);
            if (shape == NumberShape::NotANumber) return Classified::NotValue;
            out = newValue(shape == NumberShape::Integer ? JsonKind::integer : JsonKind::real);
            if (out == nullptr) return Classified::StoreFailed;
            if (shape == NumberShape::Integer) {
                out->payload.integer = readInt64(s);
            } else {
                out->payload.real = readDecimal(s);
            }
            if (!copyUnits(out->literalText, s)) {
                release(out);
                out = nullptr;
            }
        }
        return out ? Classified::Value : Classified::StoreFailed;
    }

    // Takes the container on top off the stack; the one below then has a nested container just closed.
    void closeContainer() {
        stack_.pop_back();
        if (!stack_.empty()) stack_.back().state = ContainerState::NestedClosed;
    }

    // A container whose nested container has just closed takes up its own state
    // again; true when the unit at i is the comma that this consumes.
    bool resumesAfterNested(Entry& entry, ContainerState own, std::size_t i) const {
        if (entry.state != ContainerState::NestedClosed) return false;
        entry.state = own;
        return t_[i] == u',';
    }

    ParseOutcome open(JsonKind kind, std::size_t i) {
        ContainerState state =
            kind == JsonKind::object ? ContainerState::ExpectingName : ContainerState::ExpectingValue;
        if (stack_.empty()) {
            if (root_->kind != kind) becomeContainer(*root_, kind);
            stack_.push_back({root_, state});
            rootOpened_ = true;
            return {};
        }
        Entry top = stack_.back();
        if (top.state != ContainerState::ExpectingValue) {
            bool object = top.container->kind == JsonKind::object;
            return fail(JsonParseError::badStructure, i,
                        object ? ParseExpectation::MemberName : ParseExpectation::CommaOrArrayEnd);
        }
        JsonValue* child = newValue(kind);
        if (child == nullptr) return fail(JsonParseError::storeFailed, i, ParseExpectation::Nothing);
        if (top.container->kind == JsonKind::array) {
            if (!appendElement(*top.container, child)) {
                return fail(JsonParseError::storeFailed, i, ParseExpectation::Nothing);
            }
        } else {
            if (!hasPendingName_ || pendingName_.length == 0) {
                release(child);
                return fail(JsonParseError::badStructure, i, ParseExpectation::MemberName);
            }
            std::u16string_view name = memberName(pendingName_);
            if (name.empty()) {  // a decoded \u0000 must not make an empty name
                release(child);
                return fail(JsonParseError::badStructure, pendingName_.start, ParseExpectation::MemberName);
            }
            if (!storeMemberNamed(*top.container, name, child)) {
                return fail(JsonParseError::storeFailed, i, ParseExpectation::Nothing);
            }
        }
        stack_.push_back({child, state});
        return {};
    }

    ParseOutcome scan(std::size_t& i) {
        if (stack_.empty()) return scanTopLevel(i);
        if (stack_.back().container->kind == JsonKind::array) return scanArray(i);
        return scanObject(i);
    }

    // i: the first unit that is not blank, where a text that is no value goes wrong.
    ParseOutcome scanTopLevel(std::size_t i) {
        if (options_.ignoreOutside) return {};
        if (!topClassified_) {
            topClassified_ = true;
            bool backslash = std::u16string_view(t_, n_).find(u'\\') != std::u16string_view::npos;
            Classified c = classify(Run{0, n_, backslash}, topToken_);
            if (c == Classified::StoreFailed) return fail(JsonParseError::storeFailed, 0, ParseExpectation::Nothing);
        }
        if (topToken_ == nullptr) {
            return failAt(JsonParseError::badToken, 0, i,
                          rootOpened_ ? ParseExpectation::TextEnd : ParseExpectation::Value);
        }
        clearPayload(*root_);
        root_->kind = topToken_->kind;
        root_->payload.integer = 0;
        bool ok = true;
        if (topToken_->kind == JsonKind::text) {
            root_->payload.text = Units{};
            ok = assignUnits(root_->payload.text, topToken_->payload.text.view());
        } else {
            root_->payload.integer = topToken_->payload.integer;
            ok = assignUnits(root_->literalText, topToken_->literalText.view());
        }
        if (!ok) return fail(JsonParseError::storeFailed, 0, ParseExpectation::Nothing);
        // The token is the whole text: a "[" or "{" inside a quoted top-level text must
        // not open a container, or a text the writer wrote could not be read back.
        wholeTextTaken_ = true;
        return {};
    }

    ParseOutcome scanArray(std::size_t& i) {
        Entry& entry = stack_.back();
        JsonValue* array = entry.container;
        if (resumesAfterNested(entry, ContainerState::ExpectingValue, i)) return {};
        if (entry.state != ContainerState::ExpectingValue) {
            return fail(JsonParseError::badToken, i, ParseExpectation::CommaOrArrayEnd);
        }
        for (;;) {
            Run token{i, 0, false};
            char16_t quote = 0;
            bool comma = false;
            while (i < n_) {
                char16_t c = t_[i];
                if (quote == 0 && isScanBlank(c)) {
                    i = detail::skipBlanks(t_, i + 1, n_);
                    if (token.length == 0) token.start = i;
                    continue;
                }
                if (isQuote(c)) {
                    if (quote == 0) {
                        quote = c;
                    } else if (c == quote) {
                        quote = 0;
                    }
                    ++i;
                    ++token.length;
                    if (quote != 0) {
                        std::size_t run = plainRun(i);  // inside quotes only quotes and backslashes matter
                        i += run;
                        token.length += run;
                    }
                    continue;
                }
                if (c == u'\\') {
                    std::size_t step = escapeLength(i);
                    i += step;
                    token.length += step;
                    token.backslash = true;
                    continue;
                }
                if (quote == 0) {
                    if (c == u'{' || c == u'[') {
                        if (token.length == 0) return open(c == u'{' ? JsonKind::object : JsonKind::array, i);
                        return failAtToken(token.start, JsonKind::array);
                    }
                    if (c == u']') {
                        closeContainer();
                        if (token.length > 0) break;
                        return {};
                    }
                    if (c == u',') {
                        comma = true;
                        break;
                    }
                }
                ++i;
                ++token.length;
            }
            if (quote != 0) return fail(JsonParseError::badToken, token.start, ParseExpectation::ClosingQuote);
            if (token.length == 0) return {};
            JsonValue* value = nullptr;
            Classified c = classify(token, value);
            if (c == Classified::NotValue) return failAtToken(token.start, JsonKind::array);
            if (c == Classified::StoreFailed || !appendElement(*array, value)) {
                return fail(JsonParseError::storeFailed, token.start, ParseExpectation::Nothing);
            }
            if (!comma || !continuesAfterComma(i)) return {};
        }
    }

    // Reads the members of the object on top from i on: each one by the shortcut when
    // it has the usual form, else by the general scan, and stores it.
    ParseOutcome scanObject(std::size_t& i) {
        const std::size_t entryIndex = stack_.size() - 1;
        if (resumesAfterNested(stack_[entryIndex], ContainerState::ExpectingName, i)) return {};
        if (stack_[entryIndex].state != ContainerState::ExpectingName) {
            return fail(JsonParseError::badStructure, i, ParseExpectation::MemberName);
        }
        JsonValue* object = stack_[entryIndex].container;
        for (;;) {
            MemberRuns member;
            if (readUsualMember(i, member)) {
                if (member.end == MemberEnd::ObjectClosed) closeContainer();
            } else {
                ParseOutcome outcome;
                if (!scanMember(entryIndex, i, member, outcome)) return outcome;
            }
            ParseOutcome stored = storeMember(entryIndex, *object, member, i);
            if (failed(stored)) return stored;
            if (member.end != MemberEnd::Comma || !continuesAfterComma(i)) return {};
        }
    }

    // The shortcut for a member of the usual form: a quoted name without escapes, ":",
    // and a quoted text without escapes or an unquoted token without blanks inside,
    // then "," or "}". Finds what the general scan would find for such a member and
    // moves i to the "," or "}"; false, with nothing read, for any other form or when
    // the shortcut is off.
    bool readUsualMember(std::size_t& i, MemberRuns& m) const {
        if (!fastMembers_) return false;
        const char16_t quote = t_[i];
        if (!isQuote(quote)) return false;
        const std::size_t nameEnd = detail::findQuoteOrBackslash(t_, i + 1, n_);
        if (nameEnd >= n_ || t_[nameEnd] != quote || nameEnd == i + 1) return false;
        const std::size_t colon = detail::skipBlanks(t_, nameEnd + 1, n_);
        if (colon >= n_ || t_[colon] != u':') return false;
        const std::size_t valueStart = detail::skipBlanks(t_, colon + 1, n_);
        if (valueStart >= n_) return false;
        std::size_t valueEnd = valueStart;
        const char16_t first = t_[valueStart];
        if (isQuote(first)) {
            const std::size_t closing = detail::findQuoteOrBackslash(t_, valueStart + 1, n_);
            if (closing >= n_ || t_[closing] != first) return false;
            valueEnd = closing + 1;
        } else {
            while (valueEnd < n_ && !endsPlainToken(t_[valueEnd])) ++valueEnd;
            if (valueEnd == valueStart) return false;
        }
        const std::size_t end = detail::skipBlanks(t_, valueEnd, n_);
        if (end >= n_ || (t_[end] != u',' && t_[end] != u'}')) return false;
        m.name = Run{i + 1, nameEnd - (i + 1), false};
        m.value = Run{valueStart, valueEnd - valueStart, false};
        m.end = t_[end] == u',' ? MemberEnd::Comma : MemberEnd::ObjectClosed;
        m.colon = true;
        i = end;
        return true;
    }

    // Units that end an unquoted value or make its scan anything but plain.
    static bool endsPlainToken(char16_t c) {
        return isScanBlank(c) || isQuote(c) || c == u'\\' || c == u',' || c == u'}' || c == u'{' || c == u'[';
    }

    // The general member scan, for every form the parser accepts. True when it has
    // read a member to store; false when the scan ended otherwise, and `outcome` says
    // how: a nested container was opened, the object closed with no member pending,
    // or the text was rejected.
    bool scanMember(std::size_t entryIndex, std::size_t& i, MemberRuns& member, ParseOutcome& outcome) {
        MemberScan scan;
        scan.runs.name.start = i;
        while (i < n_) {
            const char16_t c = t_[i];
            if (scan.quote == 0 && isScanBlank(c)) {
                skipBlankRun(scan, i);
                continue;
            }
            if (isQuote(c)) {
                if (scan.quote != 0) {
                    quoteInside(scan, c, i);
                } else if (!openQuote(scan, c, i, outcome)) {
                    return false;
                }
                continue;
            }
            if (c == u'\\') {
                stepOverEscape(scan, i);
                continue;
            }
            if (scan.quote == 0) {
                if (c == u':' && scan.part == MemberPart::Name) {
                    if (!startValue(entryIndex, scan, i, outcome)) return false;
                    continue;
                }
                if (c == u'{' || c == u'[') {
                    outcome = openMemberContainer(scan, c == u'{' ? JsonKind::object : JsonKind::array, i);
                    return false;
                }
                if (c == u'}') {
                    closeContainer();
                    scan.runs.end = MemberEnd::ObjectClosed;
                    member = scan.runs;
                    outcome = {};
                    return member.name.length > 0;
                }
                if (c == u',') {
                    scan.runs.end = MemberEnd::Comma;
                    member = scan.runs;
                    return true;
                }
                if (scan.part == MemberPart::Name && scan.nameQuoteClosed) {
                    outcome = fail(JsonParseError::badStructure, i, ParseExpectation::Colon);
                    return false;
                }
            }
            ++i;
            ++scan.current().length;
        }
        member = scan.runs;  // the text ended: MemberEnd::TextEnd
        return true;
    }

    // Blanks outside quotes: skipped; a run not begun yet begins after them.
    void skipBlankRun(MemberScan& scan, std::size_t& i) const {
        i = detail::skipBlanks(t_, i + 1, n_);
        Run& run = scan.current();
        if (run.length == 0) run.start = i;
    }

    // A quote opens: a name begins after it, a value keeps it. A second quoted name is refused.
    bool openQuote(MemberScan& scan, char16_t quote, std::size_t& i, ParseOutcome& outcome) const {
        ++i;
        if (scan.part == MemberPart::Name) {
            if (scan.runs.name.length > 0) {
                outcome = fail(JsonParseError::badStructure, i, ParseExpectation::Colon);
                return false;
            }
            scan.runs.name.start = i;
        } else {
            ++scan.runs.value.length;
        }
        scan.quote = quote;
        std::size_t run = plainRun(i);  // inside quotes only quotes and backslashes matter
        i += run;
        scan.current().length += run;
        return true;
    }

    // A quote inside an open quote: the same unit closes it (a name's closing quote is
    // not part of the name); the other quote unit is an ordinary unit.
    static void quoteInside(MemberScan& scan, char16_t c, std::size_t& i) {
        ++i;
        if (c != scan.quote) {
            ++scan.current().length;
            return;
        }
        scan.quote = 0;
        if (scan.part == MemberPart::Name) {
            scan.nameQuoteClosed = true;
        } else {
            ++scan.runs.value.length;
        }
    }

    void stepOverEscape(MemberScan& scan, std::size_t& i) const {
        std::size_t step = escapeLength(i);
        i += step;
        Run& run = scan.current();
        run.length += step;
        run.backslash = true;
    }

    // The colon after a name: the value begins after it. A colon with no name before it is refused.
    bool startValue(std::size_t entryIndex, MemberScan& scan, std::size_t& i, ParseOutcome& outcome) {
        if (scan.runs.name.length == 0) {
            outcome = fail(JsonParseError::badStructure, i, ParseExpectation::MemberName);
            return false;
        }
        ++i;
        scan.runs.value = Run{i, 0, false};
        scan.runs.colon = true;
        scan.part = MemberPart::Value;
        stack_[entryIndex].state = ContainerState::ExpectingValue;
        return true;
    }

    // "{" or "[" as a member's value opens a container under the member's name; after
    // the first unit of a token it is refused. Before the colon, open refuses it.
    ParseOutcome openMemberContainer(const MemberScan& scan, JsonKind kind, std::size_t i) {
        if (scan.runs.value.length > 0) return failAtToken(scan.runs.value.start, JsonKind::object);
        hasPendingName_ = true;
        pendingName_ = scan.runs.name;
        return open(kind, i);
    }

    // Checks that the member has a name and a value, and stores the value under the name.
    // end: where the member's scan stopped (its "," or "}", or the text's end).
    ParseOutcome storeMember(std::size_t entryIndex, JsonValue& object, const MemberRuns& member, std::size_t end) {
        // Without a ":" the value start was never set and reads 0; the fault is where the scan stopped.
        const std::size_t valueFault = member.colon ? member.value.start : end;
        if (member.name.length == 0 && member.value.length > 0) {
            return fail(JsonParseError::badStructure, member.name.start, ParseExpectation::MemberName);
        }
        if (member.name.length > 0 && member.value.length == 0) {
            return failAt(JsonParseError::badToken, member.value.start, valueFault,
                          member.colon ? ParseExpectation::Value : ParseExpectation::Colon);
        }
        if (member.end != MemberEnd::ObjectClosed) stack_[entryIndex].state = ContainerState::ExpectingName;
        JsonValue* value = nullptr;
        Classified c = classify(member.value, value);
        if (c == Classified::NotValue) {
            // Nothing at all between two commas, or after "{", is a missing name.
            if (member.name.length == 0) {
                return failAt(JsonParseError::badToken, member.value.start, valueFault, ParseExpectation::MemberName);
            }
            return failAtToken(member.value.start, JsonKind::object);
        }
        if (c == Classified::StoreFailed) {
            return fail(JsonParseError::storeFailed, member.value.start, ParseExpectation::Nothing);
        }
        // The value owns its text now, so the scratch buffer is free for the name.
        std::u16string_view name = memberName(member.name);
        if (name.empty()) {
            release(value);
            return fail(JsonParseError::badStructure, member.name.start, ParseExpectation::MemberName);
        }
        if (!storeMemberNamed(object, name, value)) {
            return fail(JsonParseError::storeFailed, member.value.start, ParseExpectation::Nothing);
        }
        hasPendingName_ = false;
        return {};
    }

    JsonValue* root_;
    const char16_t* t_;
    std::size_t n_;
    ParseOptions options_;
    bool fastMembers_;  // members of the usual form take the shortcut
    std::vector<Entry> stack_;
    std::u16string scratch_;
    bool hasPendingName_ = false;
    Run pendingName_;  // the name a member container opened next is stored under
    bool topClassified_ = false;
    JsonValue* topToken_ = nullptr;
    bool wholeTextTaken_ = false;
    bool rootOpened_ = false;  // the text began a top-level object or array
};

}  // namespace

std::string_view describeParseExpectation(ParseExpectation expectation) noexcept {
    switch (expectation) {
        case ParseExpectation::Nothing:
            return "";
        case ParseExpectation::Value:
            return "expected a value: a quoted text, a number, true, false, null, an object or an array";
        case ParseExpectation::MemberName:
            return "expected a member name";
        case ParseExpectation::Colon:
            return "expected \":\" after the member name";
        case ParseExpectation::CommaOrObjectEnd:
            return "expected \",\" or \"}\" after a member";
        case ParseExpectation::CommaOrArrayEnd:
            return "expected \",\" or \"]\" after an element";
        case ParseExpectation::ClosingQuote:
            return "expected the quote that ends the text";
        case ParseExpectation::ObjectEnd:
            return "expected \"}\" to close an object before the end of the text";
        case ParseExpectation::ArrayEnd:
            return "expected \"]\" to close an array before the end of the text";
        case ParseExpectation::TextEnd:
            return "expected nothing after the document's last \"}\" or \"]\"";
    }
    return "";
}

std::string_view parseErrorName(JsonParseError code) noexcept {
    switch (code) {
        case JsonParseError::success:
            return "success";
        case JsonParseError::noInput:
            return "noInput";
        case JsonParseError::storeFailed:
            return "storeFailed";
        case JsonParseError::badStructure:
            return "badStructure";
        case JsonParseError::unclosed:
            return "unclosed";
        case JsonParseError::badToken:
            return "badToken";
    }
    return "unknown";
}

namespace {

ParseOutcome parseText(JsonValue* root, std::u16string_view text, ParseOptions options) noexcept {
    try {
        Parser parser(root, text.data(), text.size(), options);
        if (text.size() < kRegionThreshold) return parser.run();
        detail::ParseRegion region;
        return parser.run();
    } catch (...) {
        emptyValue(*root);
        return {JsonParseError::storeFailed, 0, 0, 0, ParseExpectation::Nothing, 0};
    }
}

}  // namespace

ParseOutcome parseInto(JsonValue* root, std::u16string_view text, ParseOptions options) noexcept {
    if (root == nullptr || text.data() == nullptr)
        return {JsonParseError::noInput, 0, 1, 1, ParseExpectation::Nothing, 0};
    text = text.substr(0, detail::findZero(text.data(), text.size()));
    ParseOutcome outcome = parseText(root, text, options);
    if (outcome.code != JsonParseError::success) {
        TextPlace place = placeInText(text, static_cast<std::size_t>(outcome.faultPosition));
        outcome.line = place.line;
        outcome.column = place.column;
    }
    return outcome;
}

}  // namespace tolvane::json
