#include <gtest/gtest.h>

#include <sstream>

#include "menu_fixture.hpp"

namespace tolvane::menu {
namespace {

// The open index after a script of operations: "g" appends a group, "gN" inserts one
// at position N, "c" clears the groups, "oN" writes currentGroup N.
struct OpenIndexCase {
    const char* name;
    const char* script;
    int open;
};

class OpenIndex : public MenuTest, public testing::WithParamInterface<OpenIndexCase> {};

TEST_P(OpenIndex, FollowsTheRules) {
    std::istringstream script(GetParam().script);
    std::string step;
    while (script >> step) {
        const bool hasNumber = step.size() > 1;
        const int number = hasNumber ? std::stoi(step.substr(1)) : 0;
        if (step[0] == 'g')
            menu.insertGroup(u"G", hasNumber ? number : RollupMenu::kAppend);
        else if (step[0] == 'c')
            menu.clearGroups();
        else if (step[0] == 'o')
            menu.setCurrentGroup(number);
    }
    EXPECT_EQ(menu.currentGroup(), GetParam().open);
}

const OpenIndexCase kOpenIndexCases[] = {
    {"NewMenu", "", 0},
    {"FirstGroupOfANewMenuOpens", "g g g", 0},
    {"ClearingANewEmptyMenuKeepsTheFirstGroupOpening", "c g g", 0},
    {"ClearingGroupsLeavesNoneOpen", "g g c g g", RollupMenu::kNoGroup},
    {"InsertAtPositionZeroAfterAClearStaysClosed", "g c g0", RollupMenu::kNoGroup},
    {"WritingAfterAClearOpens", "g c g g o1", 1},
    {"InsertBeforeTheOpenGroupShiftsIt", "g g o1 g0", 2},
    {"InsertAtTheOpenGroupShiftsIt", "g g o1 g1", 2},
    {"InsertAfterTheOpenGroupKeepsIt", "g g o1 g2", 1},
    {"NegativePositionAppends", "g g o1 g-5", 1},
    {"PositionPastTheEndAppends", "g g o1 g9", 1},
    {"OutOfRangeWriteIgnored", "g g o5 o-1", 0},
    {"WriteOpens", "g g g o2", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpenIndex, testing::ValuesIn(kOpenIndexCases),
                         [](const testing::TestParamInfo<OpenIndexCase>& info) {
                             return std::string(info.param.name);
                         });

class MenuContent : public MenuTest {};

TEST_F(MenuContent, InsertPositionsOrderGroups) {
    menu.insertGroup(u"A");
    menu.insertGroup(u"B");
    menu.insertGroup(u"C", 0);
    menu.insertGroup(u"D", -7);
    menu.insertGroup(u"E", 99);
    menu.insertGroup(u"F", 5);
    std::u16string order;
    for (int g = 0; g < menu.groupCount(); ++g) order += menu.groupText(g);
    EXPECT_EQ(order, u"CABDEF");
    EXPECT_EQ(menu.groupText(6), u"");
    EXPECT_EQ(menu.groupText(-1), u"");
}

TEST_F(MenuContent, ItemsGoToTheOpenGroupByDefault) {
    build({1, 0});
    menu.setCurrentGroup(1);
    EXPECT_TRUE(menu.insertItem(u"x"));
    EXPECT_TRUE(menu.insertItem(u"w", std::nullopt, 0, 3));
    EXPECT_EQ(menu.itemText(0), u"w");
    EXPECT_EQ(menu.itemText(1), u"x");
    EXPECT_EQ(menu.findGroup(1)->items[0].image, 3);
    EXPECT_EQ(menu.itemText(0, 0), u"A0");
    EXPECT_EQ(menu.itemText(2), u"");
    EXPECT_EQ(menu.itemText(-1), u"");
    EXPECT_EQ(menu.itemText(0, 5), u"");
}

TEST_F(MenuContent, ItemsNeedAGroup) {
    EXPECT_FALSE(menu.insertItem(u"x"));  // a new menu opens index 0, which does not exist yet
    build({0, 0});
    EXPECT_FALSE(menu.insertItem(u"x", 2));
    EXPECT_FALSE(menu.insertItem(u"x", -1));
    menu.clearGroups();
    build({0});
    EXPECT_FALSE(menu.insertItem(u"x"));  // none open
    EXPECT_TRUE(menu.insertItem(u"x", 0));
}

TEST_F(MenuContent, ImagesAndTips) {
    build({2, 1});
    EXPECT_TRUE(menu.setGroupImage(RollupMenu::kAllGroups, 4));
    EXPECT_TRUE(menu.setGroupImage(1, 7));
    EXPECT_FALSE(menu.setGroupImage(2, 1));
    EXPECT_FALSE(menu.setGroupImage(-2, 1));
    EXPECT_EQ(menu.findGroup(0)->image, 4);
    EXPECT_EQ(menu.findGroup(1)->image, 7);

    EXPECT_TRUE(menu.setItemImage(1, 5));  // in the open group 0
    EXPECT_TRUE(menu.setItemImage(0, 6, 1));
    EXPECT_FALSE(menu.setItemImage(2, 5));
    EXPECT_FALSE(menu.setItemImage(0, 5, 2));
    EXPECT_EQ(menu.findGroup(0)->items[1].image, 5);
    EXPECT_EQ(menu.findGroup(1)->items[0].image, 6);

    EXPECT_TRUE(menu.setGroupTip(1, u"<b>tip"));
    EXPECT_FALSE(menu.setGroupTip(2, u"x"));
    EXPECT_TRUE(menu.setItemTip(0, 1, u"item tip"));
    EXPECT_FALSE(menu.setItemTip(0, 2, u"x"));
    EXPECT_FALSE(menu.setItemTip(3, 0, u"x"));
    EXPECT_EQ(menu.findGroup(1)->tip, u"<b>tip");
    EXPECT_EQ(menu.findGroup(0)->items[1].tip, u"item tip");
}

TEST_F(MenuContent, DocumentIndicesDefaultToInsertionOrder) {
    build({2});
    menu.insertGroup(u"first", 0);
    menu.insertItem(u"new first", 1, 0);
    EXPECT_EQ(menu.findGroup(0)->documentIndex, 1);
    EXPECT_EQ(menu.findGroup(1)->documentIndex, 0);
    EXPECT_EQ(menu.findGroup(1)->items[0].documentIndex, 2);
    EXPECT_EQ(menu.findGroup(1)->items[1].documentIndex, 0);

    EXPECT_TRUE(menu.setGroupDocumentIndex(0, 9));
    EXPECT_TRUE(menu.setItemDocumentIndex(1, 1, 8));
    EXPECT_FALSE(menu.setGroupDocumentIndex(2, 1));
    EXPECT_FALSE(menu.setItemDocumentIndex(1, 3, 1));
    EXPECT_EQ(menu.findGroup(0)->documentIndex, 9);
    EXPECT_EQ(menu.findGroup(1)->items[1].documentIndex, 8);

    menu.clearGroups();
    build({0});
    EXPECT_EQ(menu.findGroup(0)->documentIndex, 0);
}

TEST_F(MenuContent, GroupHeightFallsBackTo20) {
    for (auto [written, read] : {std::pair{33, 33}, {1, 1}, {0, 20}, {-5, 20}}) {
        menu.setGroupHeight(written);
        EXPECT_EQ(menu.groupHeight(), read) << written;
    }
}

TEST_F(MenuContent, ScrollSpeedIsClampedAgainstTheHeaderHeight) {
    menu.setGroupHeight(30);
    for (auto [written, read] : {std::pair{-3, 0}, {0, 0}, {1, 30}, {29, 30}, {30, 30}, {31, 31}}) {
        menu.setScrollSpeed(written);
        EXPECT_EQ(menu.scrollSpeed(), read) << written;
    }
}

TEST_F(MenuContent, GroupFontSetsTheHeaderHeight) {
    menu.setGroupHeight(40);
    const MenuFont font{u"宋体", 12, true, false, true, false};
    menu.setGroupFont(font);
    EXPECT_EQ(menu.groupFont(), font);
    EXPECT_EQ(menu.groupHeight(), 14 + 12);  // the fake host measures a font at its point size
    menu.setGroupHeight(30);                 // a later height wins again
    EXPECT_EQ(menu.groupHeight(), 30);
}

TEST_F(MenuContent, RowsFitTheItemFontAndTheGroupsImages) {
    build({2, 2});
    menu.setItemImageSize({32, 32});
    EXPECT_EQ(menu.rowHeight(0), 16 + 8);
    menu.setItemImage(1, 0, 1);
    EXPECT_EQ(menu.rowHeight(0), 16 + 8);
    EXPECT_EQ(menu.rowHeight(1), 32 + 8);
    menu.setItemFont(MenuFont{u"Tahoma", 40});
    EXPECT_EQ(menu.rowHeight(1), 40 + 8);
    EXPECT_EQ(menu.itemFont().face, u"Tahoma");
}

}  // namespace
}  // namespace tolvane::menu
