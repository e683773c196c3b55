#include "core/json/json_parser.hpp"

#include <cstring>
#include <limits>
#include <vector>

#include "core/json/element_list.hpp"
#include "core/json/member_table.hpp"
#include "core/json/number_reading.hpp"
#include "core/json/pool.hpp"
#include "core/json/unit_scan.hpp"

namespace tolvane::json {
namespace {

using detail::isScanBlank;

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

enum class Classified { value, notValue, storeFailed };

class Parser {
public:
    Parser(JsonValue* root, const char16_t* text, std::size_t n, ParseOptions options)
        : root_(root), t_(text), n_(n), options_(options) {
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
            outcome = {JsonParseError::unclosed, clampPosition(i)};
        }
        if (outcome.code != JsonParseError::success) emptyValue(*root_);
        return outcome;
    }

private:
    struct Entry {
        JsonValue* container;
        int state;  // 1 expecting a member name, 2 expecting a value, 3 a nested container just closed
    };

    static std::int32_t clampPosition(std::size_t i) {
        return i > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::numeric_limits<std::int32_t>::max()
                   : static_cast<std::int32_t>(i);
    }
    static ParseOutcome fail(JsonParseError code, std::size_t position) { return {code, clampPosition(position)}; }

    char16_t at(std::size_t k) const { return k < n_ ? t_[k] : char16_t{0}; }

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

    // The run T[start, start + length), unescaped when it holds a backslash.
    std::u16string_view unescapedRun(std::size_t start, std::size_t length, bool backslash) {
        if (!backslash) return std::u16string_view(t_ + start, length);
        return unescapedCopy(start, length);
    }

    [[gnu::noinline]] std::u16string_view unescapedCopy(std::size_t start, std::size_t length) {
        std::u16string_view run(t_ + start, length);
        if (scratch_.size() < length) scratch_.resize(length);
        std::copy(run.begin(), run.end(), scratch_.begin());
        return std::u16string_view(scratch_.data(), unescape(scratch_.data(), length, options_.decodeUnicode));
    }

    // Only a decoded backslash-u can put a zero unit into a run.
    bool mayHoldZero(bool backslash) const { return backslash && options_.decodeUnicode; }

    // Classifies the token T[start, start + length) into a new value.
    Classified classify(std::size_t start, std::size_t length, bool backslash, JsonValue*& out) {
        out = nullptr;
        std::u16string_view s(t_ + start, length);
        if (s.empty()) return Classified::notValue;
        if (isQuote(s[0])) {
            if (s.back() != s[0]) return Classified::notValue;
            std::u16string_view u = unescapedRun(start, length, backslash);
            std::size_t zero = mayHoldZero(backslash) ? u.find(u'\0') : std::u16string_view::npos;
            std::u16string_view body;
            if (zero != std::u16string_view::npos) {
                body = u.substr(1, zero - 1);  // a decoded zero ends the text
            } else if (u.size() >= 2) {
                body = u.substr(1, u.size() - 2);
            }
            out = newTextValueExact(body);
            return out ? Classified::value : Classified::storeFailed;
        }
        if (s == u"null") {
            out = newNullValue();
        } else if (s == u"true") {
            out = newBoolValue(true);
        } else if (s == u"false") {
            out = newBoolValue(false);
        } else {
            NumberShape shape = numberShape(s);
            if (shape == NumberShape::NotANumber) return Classified::notValue;
            out = newValue(shape == NumberShape::Integer ? JsonKind::integer : JsonKind::real);
            if (out == nullptr) return Classified::storeFailed;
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
        return out ? Classified::value : Classified::storeFailed;
    }

    ParseOutcome open(JsonKind kind, std::size_t i) {
        int state = kind == JsonKind::object ? 1 : 2;
        if (stack_.empty()) {
            if (root_->kind != kind) becomeContainer(*root_, kind);
            stack_.push_back({root_, state});
            return {};
        }
        Entry top = stack_.back();
        if (top.state != 2) return fail(JsonParseError::badStructure, i);
        JsonValue* child = newValue(kind);
        if (child == nullptr) return fail(JsonParseError::storeFailed, i);
        if (top.container->kind == JsonKind::array) {
            if (!appendElement(*top.container, child)) return fail(JsonParseError::storeFailed, i);
        } else {
            if (!hasPending_ || pendingLength_ == 0) {
                release(child);
                return fail(JsonParseError::badStructure, i);
            }
            std::u16string_view name = unescapedRun(pendingStart_, pendingLength_, pendingBackslash_);
            if (mayHoldZero(pendingBackslash_)) name = untilZero(name);
            if (name.empty()) {  // a decoded \u0000 must not make an empty name
                release(child);
                return fail(JsonParseError::badStructure, pendingStart_);
            }
            if (!storeMemberNamed(*top.container, name, child)) return fail(JsonParseError::storeFailed, i);
        }
        stack_.push_back({child, state});
        return {};
    }

    ParseOutcome scan(std::size_t& i) {
        if (stack_.empty()) return scanTopLevel();
        if (stack_.back().container->kind == JsonKind::array) return scanArray(i);
        return scanObject(i);
    }

    ParseOutcome scanTopLevel() {
        if (options_.ignoreOutside) return {};
        if (!topClassified_) {
            topClassified_ = true;
            bool backslash = std::u16string_view(t_, n_).find(u'\\') != std::u16string_view::npos;
            Classified c = classify(0, n_, backslash, topToken_);
            if (c == Classified::storeFailed) return fail(JsonParseError::storeFailed, 0);
        }
        if (topToken_ == nullptr) return fail(JsonParseError::badToken, 0);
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
        if (!ok) return fail(JsonParseError::storeFailed, 0);
        // The token is the whole text: a "[" or "{" inside a quoted top-level text must
        // not open a container, or a text the writer wrote could not be read back.
        wholeTextTaken_ = true;
        return {};
    }

    ParseOutcome scanArray(std::size_t& i) {
        Entry& entry = stack_.back();
        JsonValue* array = entry.container;
        if (entry.state == 3) {
            entry.state = 2;
            if (t_[i] == u',') return {};
        }
        if (entry.state != 2) return fail(JsonParseError::badToken, i);
        for (;;) {
            std::size_t start = i;
            std::size_t length = 0;
            char16_t quote = 0;
            bool backslash = false;
            bool comma = false;
            while (i < n_) {
                char16_t c = t_[i];
                if (quote == 0 && isScanBlank(c)) {
                    i = detail::skipBlanks(t_, i + 1, n_);
                    if (length == 0) start = i;
                    continue;
                }
                if (isQuote(c)) {
                    if (quote == 0) {
                        quote = c;
                    } else if (c == quote) {
                        quote = 0;
                    }
                    ++i;
                    ++length;
                    if (quote != 0) {
                        std::size_t run = plainRun(i);  // inside quotes only quotes and backslashes matter
                        i += run;
                        length += run;
                    }
                    continue;
                }
                if (c == u'\\') {
                    std::size_t step = at(i + 1) == u'u' ? 6 : 2;
                    if (step > n_ - i) step = n_ - i;
                    i += step;
                    length += step;
                    backslash = true;
                    continue;
                }
                if (quote == 0) {
                    if (c == u'{' || c == u'[') {
                        if (length == 0) return open(c == u'{' ? JsonKind::object : JsonKind::array, i);
                        return fail(JsonParseError::badToken, start);
                    }
                    if (c == u']') {
                        stack_.pop_back();
                        if (!stack_.empty()) stack_.back().state = 3;
                        if (length > 0) break;
                        return {};
                    }
                    if (c == u',') {
                        comma = true;
                        break;
                    }
                }
                ++i;
                ++length;
            }
            if (quote != 0) return fail(JsonParseError::badToken, start);
            if (length == 0) return {};
            JsonValue* value = nullptr;
            Classified c = classify(start, length, backslash, value);
            if (c == Classified::notValue) return fail(JsonParseError::badToken, start);
            if (c == Classified::storeFailed || !appendElement(*array, value)) {
                return fail(JsonParseError::storeFailed, start);
            }
            if (!comma || !continuesAfterComma(i)) return {};
        }
    }

    // A member in its usual form: a quoted name without escapes, ":", and a quoted
    // text without escapes or an unquoted token without blanks inside, then "," or "}".
    struct SimpleMember {
        std::size_t nameStart = 0, nameLength = 0, valueStart = 0, valueLength = 0;
        std::size_t end = 0;  // the "," or "}" after it
    };

    // Reads the member at i when it has the usual form, finding what the general scan
    // below would find for it; false (and nothing read) for any other form.
    bool readSimpleMember(std::size_t i, SimpleMember& m) const {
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
        m.nameStart = i + 1;
        m.nameLength = nameEnd - (i + 1);
        m.valueStart = valueStart;
        m.valueLength = valueEnd - valueStart;
        m.end = end;
        return true;
    }

    // Units that end an unquoted value or make its scan anything but plain.
    static bool endsPlainToken(char16_t c) {
        return isScanBlank(c) || isQuote(c) || c == u'\\' || c == u',' || c == u'}' || c == u'{' || c == u'[';
    }

    ParseOutcome scanObject(std::size_t& i) {
        std::size_t entryIndex = stack_.size() - 1;
        JsonValue* object = stack_[entryIndex].container;
        if (stack_[entryIndex].state == 3) {
            stack_[entryIndex].state = 1;
            if (t_[i] == u',') return {};
        }
        if (stack_[entryIndex].state != 1) return fail(JsonParseError::badStructure, i);
        for (;;) {
            std::size_t nameStart = i, nameLength = 0, valueStart = 0, valueLength = 0;
            char16_t quote = 0;
            bool nameQuoteClosed = false;
            bool nameBackslash = false;
            bool valueBackslash = false;
            bool popped = false;
            bool comma = false;
            int state = 1;
            SimpleMember simple;
            const bool readSimply = readSimpleMember(i, simple);
            if (readSimply) {
                nameStart = simple.nameStart;
                nameLength = simple.nameLength;
                valueStart = simple.valueStart;
                valueLength = simple.valueLength;
                i = simple.end;
                if (t_[i] == u',') {
                    comma = true;
                } else {
                    stack_.pop_back();
                    popped = true;
                    if (!stack_.empty()) stack_.back().state = 3;
                }
            }
            while (!readSimply && i < n_) {
                char16_t c = t_[i];
                if (quote == 0 && isScanBlank(c)) {
                    i = detail::skipBlanks(t_, i + 1, n_);
                    if (state == 1 && nameLength == 0) nameStart = i;
                    if (state == 2 && valueLength == 0) valueStart = i;
                    continue;
                }
                if (isQuote(c) && quote == 0) {
                    ++i;
                    if (state == 1) {
                        if (nameLength > 0) return fail(JsonParseError::badStructure, i);
                        quote = c;
                        nameStart = i;
                    } else {
                        quote = c;
                        ++valueLength;
                    }
                    std::size_t run = plainRun(i);
                    i += run;
                    if (state == 1) {
                        nameLength += run;
                    } else {
                        valueLength += run;
                    }
                    continue;
                }
                if (isQuote(c)) {
                    ++i;
                    if (c == quote) {
                        quote = 0;
                        if (state == 1) nameQuoteClosed = true;
                        if (state == 2) ++valueLength;
                    } else {
                        // The other quote unit inside a quoted name or value is an ordinary unit.
                        if (state == 1) {
                            ++nameLength;
                        } else {
                            ++valueLength;
                        }
                    }
                    continue;
                }
                if (c == u'\\') {
                    std::size_t step = at(i + 1) == u'u' ? 6 : 2;
                    if (step > n_ - i) step = n_ - i;
                    i += step;
                    if (state == 1) {
                        nameLength += step;
                        nameBackslash = true;
                    } else {
                        valueLength += step;
                        valueBackslash = true;
                    }
                    continue;
                }
                if (quote == 0) {
                    if (c == u':' && state == 1) {
                        if (nameLength == 0) return fail(JsonParseError::badStructure, i);
                        ++i;
                        valueStart = i;
                        valueLength = 0;
                        state = 2;
                        stack_[entryIndex].state = 2;
                        continue;
                    }
                    if (c == u'{' || c == u'[') {
                        if (valueLength == 0) {
                            hasPending_ = true;
                            pendingStart_ = nameStart;
                            pendingLength_ = nameLength;
                            pendingBackslash_ = nameBackslash;
                            return open(c == u'{' ? JsonKind::object : JsonKind::array, i);
                        }
                        return fail(JsonParseError::badToken, valueStart);
                    }
                    if (c == u'}') {
                        stack_.pop_back();
                        popped = true;
                        if (!stack_.empty()) stack_.back().state = 3;
                        if (nameLength > 0) break;
                        return {};
                    }
                    if (c == u',') {
                        comma = true;
                        break;
                    }
                    if (state == 1 && nameQuoteClosed) return fail(JsonParseError::badStructure, i);
                }
                ++i;
                if (state == 1) {
                    ++nameLength;
                } else {
                    ++valueLength;
                }
            }
            if (nameLength == 0 && valueLength > 0) return fail(JsonParseError::badStructure, nameStart);
            if (nameLength > 0 && valueLength == 0) return fail(JsonParseError::badToken, valueStart);
            if (!popped) stack_[entryIndex].state = 1;
            JsonValue* value = nullptr;
            Classified c = classify(valueStart, valueLength, valueBackslash, value);
            if (c == Classified::notValue) return fail(JsonParseError::badToken, valueStart);
            if (c == Classified::storeFailed) return fail(JsonParseError::storeFailed, valueStart);
            // The value owns its text now, so the scratch buffer is free for the name.
            std::u16string_view name = unescapedRun(nameStart, nameLength, nameBackslash);
            if (mayHoldZero(nameBackslash)) name = untilZero(name);
            if (name.empty()) {
                release(value);
                return fail(JsonParseError::badStructure, nameStart);
            }
            if (!storeMemberNamed(*object, name, value)) {
                return fail(JsonParseError::storeFailed, valueStart);
            }
            hasPending_ = false;
            if (!comma || !continuesAfterComma(i)) return {};
        }
    }

    JsonValue* root_;
    const char16_t* t_;
    std::size_t n_;
    ParseOptions options_;
    std::vector<Entry> stack_;
    std::u16string scratch_;
    bool hasPending_ = false;
    std::size_t pendingStart_ = 0;
    std::size_t pendingLength_ = 0;
    bool pendingBackslash_ = false;
    bool topClassified_ = false;
    JsonValue* topToken_ = nullptr;
    bool wholeTextTaken_ = false;
};

}  // namespace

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

ParseOutcome parseInto(JsonValue* root, std::u16string_view text, ParseOptions options) noexcept {
    if (root == nullptr || text.data() == nullptr) return {JsonParseError::noInput, 0};
    std::size_t n = detail::findZero(text.data(), text.size());
    try {
        Parser parser(root, text.data(), n, options);
        if (n < kRegionThreshold) return parser.run();
        detail::ParseRegion region;
        return parser.run();
    } catch (...) {
        emptyValue(*root);
        return {JsonParseError::storeFailed, 0};
    }
}

}  // namespace tolvane::json
