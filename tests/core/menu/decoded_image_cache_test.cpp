// The decoded images kept across preset switches: found again only for the same version
// of the same file at the same size, an older version given up for a newer one, and the
// least recently used dropped first at the bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu/menu_images.hpp"

namespace tolvane::menu {
namespace {

using Pixels = DecodedImageCache::Pixels;

constexpr Size kIcon{4, 4};
constexpr std::size_t kIconBytes = 4 * 4 * 4;

DecodedImageKey keyOf(std::u16string path, std::int64_t writeTime = 100, Size size = kIcon,
                      std::optional<Color> transparent = std::nullopt) {
    return {std::move(path), {writeTime, 300}, size, transparent};
}

Pixels pixelsOf(std::uint32_t value, Size size = kIcon) {
    return Pixels(static_cast<std::size_t>(size.width * size.height), value);
}

// The value the pixels kept for the key were filled with; 0 when none are kept.
std::uint32_t keptValue(DecodedImageCache& cache, const DecodedImageKey& key) {
    const Pixels* kept = cache.find(key);
    return kept ? kept->front() : 0;
}

TEST(DecodedImageCache, FindsOnlyTheSameVersionOfTheSameFileAtTheSameSize) {
    DecodedImageCache cache;
    cache.insert(keyOf(u"C:\\p\\icons\\pen.png"), pixelsOf(7));
    struct Case {
        const char* name;
        DecodedImageKey key;
        std::uint32_t found;
    };
    const Case cases[] = {
        {"the same file, version and size", keyOf(u"C:\\p\\icons\\pen.png"), 7},
        {"the file written since", keyOf(u"C:\\p\\icons\\pen.png", 101), 0},
        {"the file grown since", {u"C:\\p\\icons\\pen.png", {100, 301}, kIcon, std::nullopt}, 0},
        {"another size", keyOf(u"C:\\p\\icons\\pen.png", 100, {8, 8}), 0},
        {"another clear colour", keyOf(u"C:\\p\\icons\\pen.png", 100, kIcon, 0xFFFFFF), 0},
        {"another file", keyOf(u"C:\\p\\icons\\pencil.png"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keptValue(cache, c.key), c.found) << c.name;
}

TEST(DecodedImageCache, ANewerVersionTakesTheOldOnesPlace) {
    DecodedImageCache cache;
    cache.insert(keyOf(u"pen.png", 100), pixelsOf(1));
    cache.insert(keyOf(u"pen.png", 100, {8, 8}), pixelsOf(2, {8, 8}));
    ASSERT_EQ(keptValue(cache, keyOf(u"pen.png", 200)), 0u);  // edited: a miss, decoded again
    cache.insert(keyOf(u"pen.png", 200), pixelsOf(3));
    EXPECT_EQ(keptValue(cache, keyOf(u"pen.png", 200)), 3u);
    EXPECT_EQ(keptValue(cache, keyOf(u"pen.png", 100)), 0u);
    EXPECT_EQ(keptValue(cache, keyOf(u"pen.png", 100, {8, 8})), 2u);  // the other size is another image
    EXPECT_EQ(cache.images(), 2u);
    EXPECT_EQ(cache.bytes(), kIconBytes + 4 * kIconBytes);
}

TEST(DecodedImageCache, TheLeastRecentlyUsedGoFirstAtTheBound) {
    DecodedImageCache cache(3 * kIconBytes);
    cache.insert(keyOf(u"a.png"), pixelsOf(1));
    cache.insert(keyOf(u"b.png"), pixelsOf(2));
    cache.insert(keyOf(u"c.png"), pixelsOf(3));
    EXPECT_EQ(cache.bytes(), 3 * kIconBytes);
    ASSERT_EQ(keptValue(cache, keyOf(u"a.png")), 1u);  // a is used again: b is now the oldest

    cache.insert(keyOf(u"d.png"), pixelsOf(4));
    EXPECT_EQ(keptValue(cache, keyOf(u"b.png")), 0u);
    for (auto [name, value] : {std::pair{u"a.png", 1u}, std::pair{u"c.png", 3u}, std::pair{u"d.png", 4u}})
        EXPECT_EQ(keptValue(cache, keyOf(name)), value);
    EXPECT_EQ(cache.bytes(), 3 * kIconBytes);

    // A larger image makes room for itself by as many as it needs.
    cache.insert(keyOf(u"big.png", 100, {4, 8}), pixelsOf(5, {4, 8}));
    EXPECT_EQ(cache.images(), 2u);
    EXPECT_EQ(keptValue(cache, keyOf(u"big.png", 100, {4, 8})), 5u);
    EXPECT_EQ(keptValue(cache, keyOf(u"d.png")), 4u);
    EXPECT_LE(cache.bytes(), cache.maxBytes());
}

TEST(DecodedImageCache, AnImageLargerThanTheBoundIsNotKeptAndDropsNothing) {
    DecodedImageCache cache(2 * kIconBytes);
    cache.insert(keyOf(u"a.png"), pixelsOf(1));
    cache.insert(keyOf(u"huge.png", 100, {16, 16}), pixelsOf(2, {16, 16}));
    EXPECT_EQ(keptValue(cache, keyOf(u"huge.png", 100, {16, 16})), 0u);
    EXPECT_EQ(keptValue(cache, keyOf(u"a.png")), 1u);
    EXPECT_EQ(cache.bytes(), kIconBytes);
    cache.clear();
    EXPECT_EQ(cache.images(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace tolvane::menu
