#pragma once
// What the tracker and the bar's placement read from the shown preset document, and
// the one thing they write into it: the geometry the user gave the bar. Paths are the
// document engine's (member names joined by ".", [n] indices, backslash escapes);
// missing keys read as false, 0, the empty text or no members.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/geometry.hpp"

namespace tolvane::follow {

class ShownDocument {
public:
    ShownDocument() = default;
    ShownDocument(const ShownDocument&) = delete;
    ShownDocument& operator=(const ShownDocument&) = delete;
    virtual ~ShownDocument() = default;

    // Folder name of the shown preset under preset\ .
    [[nodiscard]] virtual std::u16string_view presetName() const = 0;
    // Name of the shown document without ".json"; "config" or empty for the preset's main document.
    [[nodiscard]] virtual std::u16string_view configName() const = 0;
    // Executable name of the application the document was loaded for; empty when none was given.
    [[nodiscard]] virtual std::u16string_view ownerApp() const = 0;
    // Changes whenever another document is shown or the shown one is read again; may change on writes.
    [[nodiscard]] virtual std::uint64_t revision() const = 0;
    // The document's size limits in 96-DPI pixels, -1 for none (maximums of 0 already read as -1).
    [[nodiscard]] virtual platform::SizeLimits sizeLimits() const = 0;

    [[nodiscard]] virtual bool has(std::u16string_view path) const = 0;
    [[nodiscard]] virtual bool getBool(std::u16string_view path) const = 0;
    [[nodiscard]] virtual std::int32_t getInt(std::u16string_view path) const = 0;
    [[nodiscard]] virtual std::u16string getText(std::u16string_view path) const = 0;
    // Member names of the object at path, in document order.
    [[nodiscard]] virtual std::vector<std::u16string> memberNames(std::u16string_view path) const = 0;
    // Text of the member called name of the object at path; the name is taken as it stands,
    // so dots, brackets and backslashes in it are no path syntax.
    [[nodiscard]] virtual std::u16string memberText(std::u16string_view path, std::u16string_view name) const = 0;

    // Stores the bar's size (device pixels in; window.w and window.h hold 96-DPI values) and,
    // when withPosition, its left and top as window.x and window.y, then saves a moment later.
    virtual void storeBarGeometry(const platform::Rect& bar, bool withPosition) = 0;
};

}  // namespace tolvane::follow
