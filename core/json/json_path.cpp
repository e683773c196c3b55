#include "core/json/json_path.hpp"

#include "core/json/element_list.hpp"
#include "core/json/json_parser.hpp"
#include "core/json/member_table.hpp"

namespace tolvane::json {

SegmentList::SegmentList(std::u16string_view path) {
    path = untilZero(path);
    if (path.empty()) return;
    std::u16string_view units = path;
    std::vector<bool> escaped;
    if (path.find(u'\\') != std::u16string_view::npos) {
        unescaped_.reserve(path.size());
        escaped.reserve(path.size());
        for (std::size_t j = 0; j < path.size(); ++j) {
            char16_t c = path[j];
            char16_t next = j + 1 < path.size() ? path[j + 1] : char16_t{0};
            if (c == u'\\' && (next == u'.' || next == u'[' || next == u']' || next == u'\\')) {
                unescaped_.push_back(next);
                escaped.push_back(true);
                ++j;
            } else {
                unescaped_.push_back(c);
                escaped.push_back(false);
            }
        }
        units = unescaped_;
    }
    const std::size_t m = units.size();
    std::size_t c = 0;
    std::size_t b = 0;
    bool bracketSeen = false;
    for (std::size_t j = 0; j <= m; ++j) {
        char16_t unit = j < m && (escaped.empty() || !escaped[j]) ? units[j] : char16_t{0};
        if (j == m || unit == u'.') {
            if (j > c) add({PathSegment::Kind::name, units.substr(c, j - c), 0});
            c = j + 1;
        } else if (unit == u'[') {
            b = j + 1;
            if (j > c) add({PathSegment::Kind::name, units.substr(c, j - c), 0});
            bracketSeen = true;
            c = b;
        } else if (unit == u']') {
            if (bracketSeen) add({PathSegment::Kind::index, {}, readInt32(units.substr(b, j - b))});
            c = j + 1;
        }
    }
}

void SegmentList::add(const PathSegment& segment) {
    if (count_ < kInline) {
        inline_[count_] = segment;
    } else {
        overflow_.push_back(segment);
    }
    ++count_;
}

JsonValue* resolveForReading(JsonValue* root, std::u16string_view path) noexcept {
    if (root == nullptr) return nullptr;
    try {
        SegmentList segments(path);
        JsonValue* v = root;
        for (std::size_t s = 0; s < segments.size() && v != nullptr; ++s) {
            const PathSegment& segment = segments[s];
            if (segment.kind == PathSegment::Kind::name) {
                v = findMember(*v, segment.name);
            } else {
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
        SegmentList segments(path);
        JsonValue* v = root;
        std::int32_t created = 0;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const PathSegment& segment = segments[s];
            if (segment.kind == PathSegment::Kind::name) {
                if (v->kind != JsonKind::object) becomeContainer(*v, JsonKind::object);
                JsonValue* member = findMember(*v, segment.name);
                if (member == nullptr) {
                    member = newNullValue();
                    if (member == nullptr || !storeMember(*v, segment.name, member)) return nullptr;
                }
                v = member;
            } else {
                if (v->kind != JsonKind::array) becomeContainer(*v, JsonKind::array);
                std::int32_t k = segment.index;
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
