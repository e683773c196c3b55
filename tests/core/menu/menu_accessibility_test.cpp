#include "core/menu/menu_accessibility.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

using Log = std::vector<std::string>;

class MenuAccessibility : public MenuTest {
protected:
    void SetUp() override { buildStandard(); }

    [[nodiscard]] std::vector<AccessibleNode> nodes() const { return accessibleNodes(menu); }
};

struct ShownNode {
    AccessibleRole role;
    std::u16string name;
    Rect rect;
    bool expanded;
    std::u16string_view action;
};

void expectShown(const std::vector<AccessibleNode>& nodes, const std::vector<ShownNode>& expected) {
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].role, expected[i].role);
        EXPECT_EQ(nodes[i].name, expected[i].name);
        EXPECT_EQ(nodes[i].rect, expected[i].rect);
        EXPECT_EQ(nodes[i].defaultAction, expected[i].action);
        if (nodes[i].role == AccessibleRole::Header) {
            EXPECT_EQ(nodes[i].states.expanded, expected[i].expanded);
            EXPECT_EQ(nodes[i].states.collapsed, !expected[i].expanded);
        } else {
            EXPECT_FALSE(nodes[i].states.expanded || nodes[i].states.collapsed);
        }
    }
}

constexpr auto kHeader = AccessibleRole::Header;
constexpr auto kItem = AccessibleRole::Item;

TEST_F(MenuAccessibility, ListsHeadersAndTheOpenGroupsItemsInScreenOrder) {
    expectShown(nodes(), {
                             {kHeader, u"A", {0, 0, 100, 20}, true, kClickAction},
                             {kItem, u"A0", {0, 20, 100, 24}, false, kClickAction},
                             {kItem, u"A1", {0, 44, 100, 24}, false, kClickAction},
                             {kItem, u"A2", {0, 68, 100, 24}, false, kClickAction},
                             {kHeader, u"B", {0, 160, 100, 20}, false, kOpenAction},
                             {kHeader, u"C", {0, 180, 100, 20}, false, kOpenAction},
                         });
}

TEST_F(MenuAccessibility, OpeningAGroupMovesTheHeadersAndShowsItsItems) {
    menu.setCurrentGroup(2);
    expectShown(nodes(), {
                             {kHeader, u"A", {0, 0, 100, 20}, false, kOpenAction},
                             {kHeader, u"B", {0, 20, 100, 20}, false, kOpenAction},
                             {kHeader, u"C", {0, 40, 100, 20}, true, kClickAction},
                             {kItem, u"C0", {0, 60, 100, 24}, false, kClickAction},
                             {kItem, u"C1", {0, 84, 100, 24}, false, kClickAction},
                         });
}

TEST_F(MenuAccessibility, RowsOutsideTheScrolledAreaAreOffscreenAndPartlyShownOnesClipped) {
    menu.setCurrentGroup(1);  // ten rows of 24 pixels in an area of 140 with scroll buttons
    const std::vector<AccessibleNode> shown = nodes();
    const AreaBox area = *menu.layout().openArea();
    ASSERT_EQ(shown.size(), 13U);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const AccessibleNode& row = shown[2 + i];
        const Rect full = area.rowRect(i);
        const bool visible = !full.intersect(area.rows).empty();
        EXPECT_EQ(row.states.offscreen, !visible);
        EXPECT_EQ(row.rect, visible ? full.intersect(area.rows) : full);
    }
    EXPECT_FALSE(shown[2].states.offscreen);
    EXPECT_TRUE(shown[11].states.offscreen);
}

TEST_F(MenuAccessibility, NamesAndDescriptionsComeFromCaptionAndTipWithoutMarkup) {
    struct Case {
        std::u16string caption;
        std::u16string tip;
        std::u16string name;
        std::u16string description;
    };
    const std::vector<Case> cases{
        {u"Save", u"", u"Save", u""},
        {u"Save", u"<b>Ctrl</b>+S", u"Save", u"Ctrl+S"},
        {u"Save", u"first<br>second<p>third", u"Save", u"first\nsecond\n\nthird"},
        {u"Save", u"<c=red>a &-lt; b</c><br>", u"Save", u"a < b"},
        {u"", u"<i>Brush</i>", u"Brush", u"Brush"},  // an icon alone is named by its tip
        {u"x<b>y", u"", u"x<b>y", u""},              // a caption is never markup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tip.begin(), c.tip.end()));
        menu.clearGroups();
        ASSERT_TRUE(menu.insertGroup(c.caption));
        ASSERT_TRUE(menu.setGroupTip(0, c.tip));
        ASSERT_TRUE(menu.insertItem(c.caption, 0));
        ASSERT_TRUE(menu.setItemTip(0, 0, c.tip));
        menu.openGroupAtOnce(0);
        const std::vector<AccessibleNode> shown = nodes();
        ASSERT_EQ(shown.size(), 2U);
        for (const AccessibleNode& node : shown) {
            EXPECT_EQ(node.name, c.name);
            EXPECT_EQ(node.description, c.description);
        }
    }
}

TEST_F(MenuAccessibility, ItemMarksBecomeDisabledAndChecked) {
    ASSERT_TRUE(menu.setItemMarks(0, 1, {.inert = true, .checked = false}));
    ASSERT_TRUE(menu.setItemMarks(0, 2, {.inert = false, .checked = true}));
    EXPECT_FALSE(menu.setItemMarks(0, 3, {}));
    EXPECT_FALSE(menu.setItemMarks(5, 0, {}));
    const std::vector<AccessibleNode> shown = nodes();
    EXPECT_EQ(shown[1].states, AccessibleStates{});
    EXPECT_EQ(shown[2].states, AccessibleStates{.disabled = true});
    EXPECT_EQ(shown[3].states, AccessibleStates{.checked = true});
}

TEST_F(MenuAccessibility, HotAndPressedFollowThePointer) {
    menu.mouseMove(kItemA1);
    EXPECT_TRUE(nodes()[2].states.hot);
    EXPECT_FALSE(nodes()[2].states.pressed);
    menu.leftPress(kItemA1);
    EXPECT_TRUE(nodes()[2].states.pressed);
    menu.mouseMove(kItemA2);
    EXPECT_FALSE(nodes()[2].states.pressed);
    EXPECT_FALSE(nodes()[3].states.hot);  // only the pressed part shows while a press is held
}

TEST_F(MenuAccessibility, HitTestingFindsTheNodeUnderAPoint) {
    menu.setCurrentGroup(1);
    const AreaBox area = *menu.layout().openArea();
    const std::vector<AccessibleNode> shown = nodes();
    struct Case {
        Point point;
        std::optional<int> node;
    };
    const std::vector<Case> cases{
        {{50, 10}, 0},                                  // header A
        {{50, 30}, 1},                                  // header B
        {{50, area.upButton.top + 1}, std::nullopt},    // a scroll button is no node
        {{50, area.rows.top + 1}, 2},                   // B0
        {{50, area.rows.top + 25}, 3},                  // B1
        {{50, area.downButton.top + 1}, std::nullopt},  // the row behind the down button is not hit
        {{50, 190}, 12},                                // header C
        {{150, 10}, std::nullopt},                      // right of the menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(accessibleNodeAt(shown, c.point), c.node);
    }
    EXPECT_EQ(accessibleNodeOf(shown, MenuHit{MenuPart::Item, 1, 1}), 3);
    EXPECT_EQ(accessibleNodeOf(shown, MenuHit{MenuPart::Item, 0, 1}), std::nullopt);
}

TEST_F(MenuAccessibility, ClickRunsWhatAMouseClickRunsWithoutPressOrRelease) {
    EXPECT_TRUE(menu.click(nodes()[2].part));
    EXPECT_TRUE(menu.click(nodes()[4].part));
    EXPECT_EQ(events.log, (Log{"itemClicked 0/1 doc 0/1", "groupClicked 1 doc 1"}));
    EXPECT_EQ(menu.currentGroup(), 1);
    EXPECT_FALSE(host.captured);
}

TEST_F(MenuAccessibility, ClickRefusesPartsNotShown) {
    const std::vector<MenuHit> refused{
        {MenuPart::Item, 1, 0},  // an item of a shut group
        {MenuPart::Item, 0, 3},  // past the last item
        {MenuPart::Header, 3},  {MenuPart::ScrollDown, 0}, {},
    };
    for (const MenuHit& part : refused) EXPECT_FALSE(menu.click(part));
    EXPECT_TRUE(events.log.empty());
}

TEST_F(MenuAccessibility, AClickThatRebuildsTheMenuOpensNothingOfTheOldOne) {
    events.onGroupClicked = [&] {
        menu.clearGroups();
        build({1, 1});
    };
    EXPECT_TRUE(menu.click(MenuHit{MenuPart::Header, 1}));
    EXPECT_NE(menu.currentGroup(), 1);
}

TEST_F(MenuAccessibility, StructureAndHotChangesAreReported) {
    const int before = host.structureChanges;
    menu.setCurrentGroup(1);
    EXPECT_GT(host.structureChanges, before);
    const int opened = host.structureChanges;
    menu.setCurrentGroup(1);  // already open
    EXPECT_EQ(host.structureChanges, opened);
    menu.mouseMove({50, 10});
    menu.mouseMove({60, 12});  // the same header
    menu.mouseLeave();
    EXPECT_EQ(host.hotChanges, (std::vector<MenuHit>{{MenuPart::Header, 0}, {}}));
}

TEST(BarAccessibleName, NamesThePresetAndTheProgramItHas) {
    struct Case {
        std::u16string_view preset;
        std::u16string_view program;
        std::u16string_view name;
    };
    const std::vector<Case> cases{
        {u"notepad", u"notepad.exe", u"Tolvane \u2014 notepad \u2014 notepad.exe"},
        {u"default", u"", u"Tolvane \u2014 default"},
        {u"", u"", u"Tolvane"},
        {u"\u753b\u56fe", u"mspaint.exe", u"Tolvane \u2014 \u753b\u56fe \u2014 mspaint.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(barAccessibleName(c.preset, c.program), c.name);
}

}  // namespace
}  // namespace tolvane::menu
