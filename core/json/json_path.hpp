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

// Splits a path step by step without allocating (a path with escapes is copied once).
class PathCursor {
public:
    explicit PathCursor(std::u16string_view path);
    PathCursor(const PathCursor&) = delete;
    PathCursor& operator=(const PathCursor&) = delete;

    // The next step; false when there are no more. Names stay valid while the cursor lives.
    bool next(PathSegment& segment);

private:
    bool isSeparator(std::size_t j) const { return escaped_.empty() || !escaped_[j]; }

    std::u16string_view units_;
    std::u16string unescaped_;   // the path without its escaping backslashes, when it had any
    std::vector<bool> escaped_;  // units that were escaped and so never separate
    std::size_t j_ = 0;
    std::size_t c_ = 0;
    std::size_t b_ = 0;
    bool bracketSeen_ = false;
    bool done_ = false;
};

// The steps of one path, in order.
class SegmentList {
public:
    explicit SegmentList(std::u16string_view path);

    std::size_t size() const { return segments_.size(); }
    const PathSegment& operator[](std::size_t i) const { return segments_[i]; }

private:
    PathCursor cursor_;
    std::vector<PathSegment> segments_;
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
