/*
 * Splits path text into name and index steps and walks a value tree with them. PathCursor reads a
 * view of the caller's text, or of its own unescaped copy when a backslash is present, and hands
 * out one PathSegment per next() call. SegmentList drains a cursor it owns, so the name views in
 * its segments stay valid. resolveForReading first tries a one-pass walk for paths made only of
 * dotted names and falls back to the cursor. resolveWithCreation always uses the cursor and
 * reshapes or extends the tree as it goes.
 */
#include "core/json/json_path.hpp"

#include "core/json/element_list.hpp"
#include "core/json/member_table.hpp"
#include "core/json/number_reading.hpp"

namespace tolvane::json {

// Everything from the first zero unit on is ignored. Without a backslash, units_ views the
// caller's text, so that text must outlive the cursor.
PathCursor::PathCursor(std::u16string_view path) {
    std::size_t m = 0;
    bool backslash = false;
    for (; m < path.size() && path[m] != 0; ++m) backslash |= path[m] == u'\\';
    path = path.substr(0, m);
    if (!backslash) {
        units_ = path;
        return;
    }
    unescaped_.reserve(path.size());
    escaped_.reserve(path.size());
    for (std::size_t j = 0; j < path.size(); ++j) {
        char16_t c = path[j];
        char16_t next = j + 1 < path.size() ? path[j + 1] : char16_t{0};
        // Only these four units can be escaped; any other backslash, a trailing one included,
        // stays in the name as a literal unit. Example: a\.b becomes the units a.b with the dot
        // flagged, so it reads as one name.
        if (c == u'\\' && (next == u'.' || next == u'[' || next == u']' || next == u'\\')) {
            unescaped_.push_back(next);
            escaped_.push_back(true);
            ++j;
        } else {
            unescaped_.push_back(c);
            escaped_.push_back(false);
        }
    }
    // units_ now views this object's own string, which is why copying is disabled.
    units_ = unescaped_;
}

// j_ is the scan position, c_ the start of the pending name, b_ the start of the current bracket's
// contents. Trace for a[2].b: the '[' at 1 returns name a and sets b_ = c_ = 2; the ']' at 3
// returns index 2; the '.' at 4 has nothing pending; the end at 6 returns name b; the next call
// finds j_ = 7 > 6 and sets done_.
bool PathCursor::next(PathSegment& segment) {
    const std::size_t m = units_.size();
    if (m == 0 || done_) return false;
    // j_ runs up to m inclusive, so the end of the text acts as a final '.' that flushes the last
    // name.
    while (j_ <= m) {
        if (escaped_.empty()) {
            // No escapes: jump to the next separator.
            while (j_ < m && units_[j_] != u'.' && units_[j_] != u'[' && units_[j_] != u']') ++j_;
        }
        const std::size_t j = j_++;
        // Escaped units read as 0 here, so they never separate and stay inside names.
        char16_t unit = j < m && isSeparator(j) ? units_[j] : char16_t{0};
        if (j == m || unit == u'.') {
            std::size_t c = c_;
            c_ = j + 1;
            // Empty names, as in a..b or a leading '.', are skipped rather than returned.
            if (j > c) {
                segment = {PathSegment::Kind::name, units_.substr(c, j - c), 0};
                return true;
            }
        } else if (unit == u'[') {
            std::size_t c = c_;
            b_ = j + 1;
            bracketSeen_ = true;
            c_ = b_;
            if (j > c) {
                segment = {PathSegment::Kind::name, units_.substr(c, j - c), 0};
                return true;
            }
        } else if (unit == u']') {
            // Bracket contents never become a name because c_ moves past the ']'; a ']' seen
            // before any '[' ends the pending text without returning it.
            c_ = j + 1;
            if (bracketSeen_) {
                segment = {PathSegment::Kind::index, {}, readInt32(units_.substr(b_, j - b_))};
                return true;
            }
        }
    }
    done_ = true;
    return false;
}

// Names in the stored segments view the member cursor's units, so they stay valid exactly as long
// as this list.
SegmentList::SegmentList(std::u16string_view path) : cursor_(path) {
    PathSegment segment;
    while (cursor_.next(segment)) segments_.push_back(segment);
}

namespace {

// Resolves a path made only of names joined by "." in one pass, hashing each name
// while its end is sought. False when the path holds "[", "]" or a backslash, which
// the full splitter handles.
bool resolveDotted(JsonValue* root, std::u16string_view path, JsonValue*& found) noexcept {
    JsonValue* v = root;
    std::size_t start = 0;
    // Hash of the current name, built while its units are read; power is the weight of the current
    // unit's low byte.
    std::uint32_t hash = 0;
    std::uint32_t power = 1;
    const std::size_t m = path.size();
    for (std::size_t j = 0;; ++j) {
        const char16_t unit = j < m ? path[j] : char16_t{0};
        if (unit == 0 || unit == u'.') {
            // After a failed lookup v stays null, but scanning goes on, so a later '[', ']' or
            // backslash still hands the path to the full splitter. An empty path resolves to root.
            if (j > start && v != nullptr) v = findMemberHashed(*v, path.substr(start, j - start), hash);
            if (unit == 0) break;
            start = j + 1;
            hash = 0;
            power = 1;
            continue;
        }
        if (unit == u'[' || unit == u']' || unit == u'\\') return false;
        // Same sum as memberHash: each byte times 31 to the power of its position.
        hash += (unit & 0xFFu) * power + (static_cast<std::uint32_t>(unit) >> 8) * power * 31u;
        // 961 is 31 squared, because each UTF-16 unit covers two byte positions. Example: the name
        // ab hashes to 97 + 98 * 961 = 94275.
        power *= 961u;
    }
    found = v;
    return true;
}

}  // namespace

JsonValue* resolveForReading(JsonValue* root, std::u16string_view path) noexcept {
    if (root == nullptr) return nullptr;
    JsonValue* dotted = nullptr;
    if (resolveDotted(root, path, dotted)) return dotted;
    // Any exception from splitting or walking is reported as not found.
    try {
        PathCursor cursor(path);
        JsonValue* v = root;
        PathSegment segment;
        // The walk stops at the first step that fails.
        while (v != nullptr && cursor.next(segment)) {
            if (segment.kind == PathSegment::Kind::name) {
                v = findMemberNamed(*v, segment.name);
            } else {
                // childAt also serves objects, so an index on an object picks a member in member
                // order; a negative index fails the step.
                v = segment.index < 0 ? nullptr : v->childAt(static_cast<std::uint32_t>(segment.index));
            }
        }
        return v;
    } catch (...) {
        return nullptr;
    }
}

JsonValue* resolveWithCreation(JsonValue* root, std::u16string_view path) noexcept {
    if (root == nullptr) return nullptr;
    try {
        PathCursor cursor(path);
        JsonValue* v = root;
        std::int32_t created = 0;
        PathSegment segment;
        while (cursor.next(segment)) {
            if (segment.kind == PathSegment::Kind::name) {
                // A name step turns any non-object, arrays and texts included, into an empty
                // object and discards its content; a missing member is added as null.
                if (v->kind != JsonKind::object) becomeContainer(*v, JsonKind::object);
                JsonValue* member = findMemberNamed(*v, segment.name);
                if (member == nullptr) {
                    member = newNullValue();
                    if (member == nullptr || !storeMember(*v, segment.name, member)) return nullptr;
                }
                v = member;
            } else {
                if (v->kind != JsonKind::array) becomeContainer(*v, JsonKind::array);
                std::int32_t k = segment.index;
                // Example: index 3 on an empty array appends four nulls and continues with the
                // last one. created counts fillers across the whole path. Steps already made stay
                // in the tree when a later step fails.
                if (k < 0 || k > kMaxCreatedIndex) return nullptr;
                while (v->payload.elements.count <= static_cast<std::uint32_t>(k)) {
                    if (++created > kMaxCreatedIndex) return nullptr;  // one path never makes millions of nulls
                    JsonValue* filler = newNullValue();
                    if (filler == nullptr || !appendElement(*v, filler)) return nullptr;
                }
                v = v->payload.elements.items[k];
            }
        }
        return v;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace tolvane::json
