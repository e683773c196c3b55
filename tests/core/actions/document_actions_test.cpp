#include "core/actions/document_actions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::actions {
namespace {

// Names the path rules would read as separators, indexes or escapes, next to the plain
// names they would be mistaken for. Each entry's values name its own position.
constexpr std::u16string_view kAwkwardNames =
    uR"({
  "sound": {"onMenuClick": "menu.wav", "onItemClick": "item.wav"},
  "delay": 40,
  "items": {
    "a": {"click": "g0", "items": {"b": {"click": "g0i0"}}},
    "a.b": {"click": "g1", "rclick": "g1r", "sound": "g1.wav",
            "items": {"c.d": {"click": "g1i0", "sound": "g1i0.wav"}, "c": {"click": "g1i1", "items": {"d": {"click": "wrong"}}}}},
    "x[0]": {"click": "g2", "items": {"y[1]": {"click": "g2i0"}, "]": {"click": "g2i1"}}},
    "x": [{"click": "wrong"}],
    "back\\slash": {"click": "g4", "items": {"\\": {"click": "g4i0", "rclick": "g4i0r"}, "\\.": {"click": "g4i1"}}}
  }
})";

struct PlaceCase {
    const char* name;
    ClickPlace place;
    ClickButton button;
    std::u16string_view expected;
};

class ClickActionByPositionTest : public testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override { ASSERT_TRUE(document.loadTextW(kAwkwardNames)); }
    json::JsonDocument document;
};

TEST_P(ClickActionByPositionTest, FindsItsOwnEntry) {
    EXPECT_EQ(clickActionIn(document, GetParam().place, GetParam().button), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ClickActionByPositionTest,
                         testing::Values(PlaceCase{"plain_group", {0, {}}, ClickButton::Left, u"g0"},
                                         PlaceCase{"plain_item", {0, 0}, ClickButton::Left, u"g0i0"},
                                         PlaceCase{"dotted_group", {1, {}}, ClickButton::Left, u"g1"},
                                         PlaceCase{"dotted_group_right", {1, {}}, ClickButton::Right, u"g1r"},
                                         PlaceCase{"dotted_item", {1, 0}, ClickButton::Left, u"g1i0"},
                                         PlaceCase{"prefix_of_dotted_item", {1, 1}, ClickButton::Left, u"g1i1"},
                                         PlaceCase{"bracketed_group", {2, {}}, ClickButton::Left, u"g2"},
                                         PlaceCase{"bracketed_item", {2, 0}, ClickButton::Left, u"g2i0"},
                                         PlaceCase{"closing_bracket_item", {2, 1}, ClickButton::Left, u"g2i1"},
                                         PlaceCase{"backslash_group", {4, {}}, ClickButton::Left, u"g4"},
                                         PlaceCase{"backslash_item_right", {4, 0}, ClickButton::Right, u"g4i0r"},
                                         PlaceCase{"escaped_dot_item", {4, 1}, ClickButton::Left, u"g4i1"},
                                         PlaceCase{"no_right_action", {0, {}}, ClickButton::Right, u""},
                                         PlaceCase{"group_past_the_end", {5, {}}, ClickButton::Left, u""},
                                         PlaceCase{"item_past_the_end", {0, 1}, ClickButton::Left, u""},
                                         PlaceCase{"unknown_group", {-1, {}}, ClickButton::Left, u""},
                                         PlaceCase{"negative_item", {0, -1}, ClickButton::Left, u""},
                                         PlaceCase{"group_that_is_an_array", {3, {}}, ClickButton::Left, u""},
                                         PlaceCase{"item_of_an_array_group", {3, 0}, ClickButton::Left, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentActions, SoundsAndDelay) {
    json::JsonDocument document;
    ASSERT_TRUE(document.loadTextW(kAwkwardNames));
    EXPECT_EQ(ownSoundIn(document, {1, {}}), u"g1.wav");
    EXPECT_EQ(ownSoundIn(document, {1, 0}), u"g1i0.wav");
    EXPECT_EQ(ownSoundIn(document, {0, 0}), u"");
    EXPECT_EQ(presetSoundIn(document, false), u"menu.wav");
    EXPECT_EQ(presetSoundIn(document, true), u"item.wav");
    EXPECT_EQ(delayIn(document), 40);
}

TEST(DocumentActions, MissingPartsGiveNothing) {
    json::JsonDocument document;
    EXPECT_EQ(clickActionIn(document, {0, {}}, ClickButton::Left), u"") << "empty handle";
    EXPECT_EQ(delayIn(document), std::nullopt);
    ASSERT_TRUE(document.loadTextW(uR"({"delay": 0, "items": {"g": "not an object"}})"));
    EXPECT_EQ(clickActionIn(document, {0, {}}, ClickButton::Left), u"");
    EXPECT_EQ(delayIn(document), 0) << "a delay of 0 is a delay";
    EXPECT_EQ(presetSoundIn(document, true), u"");
    ASSERT_TRUE(document.loadTextW(uR"({"delay": 300000})"));
    EXPECT_EQ(delayIn(document), 300000);
}

}  // namespace
}  // namespace tolvane::actions
