#include "core/presets/keys/preset_keys.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace tolvane::presets {
namespace {

TEST(PresetKeys, KnownKeysAreFoundExactlyAsTheBarReadsThem) {
    ASSERT_NE(findPresetKey(KeyScope::Root, "mxnHeight"), nullptr);
    EXPECT_EQ(findPresetKey(KeyScope::Root, "mxnHeight")->kind, KeyKind::Integer);
    EXPECT_EQ(findPresetKey(KeyScope::Root, "menusFont")->inside, KeyScope::Font);
    EXPECT_EQ(findPresetKey(KeyScope::Font, "strickOut")->kind, KeyKind::Boolean);
    EXPECT_EQ(findPresetKey(KeyScope::Root, "minHeight"), nullptr);
    EXPECT_EQ(findPresetKey(KeyScope::Root, "MenuTextShow"), nullptr);
    EXPECT_EQ(findPresetKey(KeyScope::Item, "selected"), nullptr);  // a group key only
    EXPECT_EQ(findPresetKey(KeyScope::Root, ""), nullptr);
}

TEST(PresetKeys, AuthorNamedMembersTakeAnyName) {
    EXPECT_EQ(findPresetKey(KeyScope::Groups, "文件")->inside, KeyScope::Group);
    EXPECT_EQ(findPresetKey(KeyScope::Items, "tip")->inside, KeyScope::Item);  // an item may be called "tip"
    EXPECT_EQ(findPresetKey(KeyScope::Patterns, "记事本|notepad")->kind, KeyKind::Text);
}

TEST(PresetKeys, EveryKeyIsListedOnce) {
    std::set<std::pair<KeyScope, std::string>> seen;
    for (const PresetKey& key : presetKeys()) EXPECT_TRUE(seen.emplace(key.scope, key.name).second) << key.name;
}

struct SlipCase {
    KeyScope scope;
    const char* name;
    const char* suggestion;  // nullptr: none is close enough
};

class PresetKeySlip : public testing::TestWithParam<SlipCase> {};

TEST_P(PresetKeySlip, SuggestsTheNearestKnownKey) {
    const PresetKey* key = nearestPresetKey(GetParam().scope, GetParam().name);
    if (GetParam().suggestion == nullptr) {
        EXPECT_EQ(key, nullptr) << key->name;
    } else {
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->name, GetParam().suggestion);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PresetKeySlip,
                         testing::Values(SlipCase{KeyScope::Root, "minHeight", "mxnHeight"},
                                         SlipCase{KeyScope::Font, "strikeOut", "strickOut"},
                                         SlipCase{KeyScope::Font, "underline", "underLine"},
                                         SlipCase{KeyScope::Root, "scrollspeed", "scrollSpeed"},
                                         SlipCase{KeyScope::Root, "ofsetX", "offsetX"},
                                         SlipCase{KeyScope::Item, "tips", "tip"},
                                         SlipCase{KeyScope::Item, "rclik", "rclick"},
                                         SlipCase{KeyScope::Window, "W", "w"}, SlipCase{KeyScope::Window, "z", nullptr},
                                         SlipCase{KeyScope::Root, "colour", nullptr},
                                         SlipCase{KeyScope::Item, "selected", nullptr},
                                         SlipCase{KeyScope::Root, "aVeryLongNameThatIsNoKeyAtAll", nullptr}));

}  // namespace
}  // namespace tolvane::presets
