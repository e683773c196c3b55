#pragma once
// Paths: member names joined by ".", [n] index steps, backslash escapes for
// ".", "[", "]" and the backslash. Splitting allocates nothing for short paths.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_value.hpp"

namespace tolvane::json {

// One step of a path.
struct PathSegment {
    enum class Kind { name = 1, index = 2 };
    Kind kind = Kind::name;
    std::u16string_view name;  // name steps; valid while the splitting SegmentList lives
    std::int32_t index = 0;    // index steps
};

// The steps of one path, in order.
class SegmentList {
public:
    explicit SegmentList(std::u16string_view path);
    SegmentList(const SegmentList&) = delete;
    SegmentList& operator=(const SegmentList&) = delete;

    std::size_t size() const { return count_; }
    const PathSegment& operator[](std::size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }

private:
    void add(const PathSegment& segment);

    static constexpr std::size_t kInline = 12;
    PathSegment inline_[kInline];
    std::vector<PathSegment> overflow_;
    std::size_t count_ = 0;
    std::u16string unescaped_;  // the path without its escaping backslashes, when it had any
};

// The value a path names for reading, or nullptr when a step does not resolve.
JsonValue* resolveForReading(JsonValue* root, std::u16string_view path) noexcept;
// The value a path names, creating missing members and elements and turning values
// in the way into objects or arrays; nullptr when it cannot be made.
JsonValue* resolveWithCreation(JsonValue* root, std::u16string_view path) noexcept;

// Largest array index a made path or setAt may create elements up to; also the most
// null elements one made path creates, so a mistyped index cannot exhaust memory.
inline constexpr std::int32_t kMaxCreatedIndex = (1 << 20) - 1;

}  // namespace tolvane::json
