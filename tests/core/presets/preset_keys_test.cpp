#include "core/presets/keys/preset_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "core/presets/keys/bar_keys.hpp"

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

// The keys the bar reads by path are keys of the table, of the kind it reads them as,
// so a key the checks call misspelt is never one the bar reads, and the other way round.
TEST(PresetKeys, KeysTheBarReadsAreInTheTable) {
    const struct {
        std::u16string_view path;
        KeyKind kind;
    } read[] = {
        {keys::kEnable, KeyKind::Boolean},       {keys::kMinWidth, KeyKind::Integer},
        {keys::kMaxWidth, KeyKind::Integer},     {keys::kMinHeight, KeyKind::Integer},
        {keys::kMaxHeight, KeyKind::Integer},    {keys::kOpacity, KeyKind::Integer},
        {keys::kWindowWidth, KeyKind::Integer},  {keys::kWindowHeight, KeyKind::Integer},
        {keys::kWindowLeft, KeyKind::Integer},   {keys::kWindowTop, KeyKind::Integer},
        {keys::kFollowWindow, KeyKind::Boolean}, {keys::kOffsetX, KeyKind::Text},
        {keys::kOffsetY, KeyKind::Text},         {keys::kAutoHeight, KeyKind::Boolean},
        {keys::kSubMenu, KeyKind::Object},       {keys::kMenusFont, KeyKind::Object},
        {keys::kItemsFont, KeyKind::Object},
    };
    for (const auto& key : read) {
        const std::string path(key.path.begin(), key.path.end());  // the keys are ASCII
        KeyScope scope = KeyScope::Root;
        const PresetKey* found = nullptr;
        for (std::size_t from = 0; from <= path.size();) {
            const std::size_t dot = std::min(path.find('.', from), path.size());
            found = findPresetKey(scope, std::string_view(path).substr(from, dot - from));
            ASSERT_NE(found, nullptr) << path;
            scope = found->inside;
            from = dot + 1;
        }
        EXPECT_EQ(found->kind, key.kind) << path;
    }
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
