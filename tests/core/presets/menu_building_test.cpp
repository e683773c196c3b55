// Building the menu from a preset document: texts, tips, icons, open group, fonts and sizes.
#include <gtest/gtest.h>

#include "preset_fixture.hpp"

namespace tolvane::presets {
namespace {

using menu::ImageListKind;

constexpr std::string_view kToolbox = R"({
    "menuTextShow": true, "itemTextShow": true, "menuIconShow": true, "itemIconShow": true,
    "items": {
        "工具": {
            "tip": "<b>常用</b>", "icon": "icons\\tools.png",
            "items": {
                "记事本 😀": {"tip": "写字", "icon": "icons/pen.png", "click": "run||notepad.exe"},
                "Café": {"tip": "", "click": "run||cafe.exe"},
                "again": {"icon": "icons/pen.png"}
            }
        },
        "v1.2 [beta]\\x": {"tip": "dots and brackets", "items": {"a.b": {"tip": "its own tip"}}},
        "한국어": {"icon": "icons/ko.png", "selected": true, "items": {}}
    }
})";

class MenuBuilding : public PresetTest {
protected:
    void SetUp() override {
        files.edit(dir + u"\\preset\\box\\icons\\tools.png", "tools image");
        files.edit(dir + u"\\preset\\box\\icons/pen.png", "pen image");
        files.edit(dir + u"\\preset\\box\\icons/ko.png", "ko image");
    }
};

TEST_F(MenuBuilding, GroupsAndItemsComeInDocumentOrderWithTheirOwnValues) {
    write(u"box", kToolbox);
    ASSERT_TRUE(presets.loadPreset(u"box", u"", u""));

    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"工具", u"v1.2 [beta]\\x", u"한국어"}));
    const menu::MenuGroup& tools = *menu.findGroup(0);
    EXPECT_EQ(tools.tip, u"<b>常用</b>");
    EXPECT_EQ(tools.image, 0);
    ASSERT_EQ(tools.items.size(), 3u);
    EXPECT_EQ(itemOf(0, 0).text, u"记事本 😀");
    EXPECT_EQ(itemOf(0, 0).tip, u"写字");
    EXPECT_EQ(itemOf(0, 0).image, 0);
    EXPECT_EQ(itemOf(0, 1).text, u"Café");
    EXPECT_EQ(itemOf(0, 1).image, menu::RollupMenu::kNoImage);
    EXPECT_EQ(itemOf(0, 2).image, 0);  // the same file is one image
    EXPECT_EQ(images.lists[ImageListKind::Items].images, (std::vector<std::string>{"pen image"}));

    // Names that paths would read as separators, indexes or escapes still find their values.
    EXPECT_EQ(menu.findGroup(1)->tip, u"dots and brackets");
    EXPECT_EQ(itemOf(1, 0).text, u"a.b");
    EXPECT_EQ(itemOf(1, 0).tip, u"its own tip");
    // A group without an icon between two with icons has none; each keeps its own.
    EXPECT_EQ(menu.findGroup(1)->image, menu::RollupMenu::kNoImage);
    EXPECT_EQ(menu.findGroup(2)->image, 1);
    EXPECT_EQ(images.lists[ImageListKind::Groups].images, (std::vector<std::string>{"tools image", "ko image"}));

    for (int g = 0; g < menu.groupCount(); ++g) {
        EXPECT_EQ(menu.findGroup(g)->documentIndex, g);
        for (std::size_t i = 0; i < menu.findGroup(g)->items.size(); ++i)
            EXPECT_EQ(itemOf(g, static_cast<int>(i)).documentIndex, static_cast<int>(i));
    }
    EXPECT_EQ(menu.currentGroup(), 2);
}

TEST_F(MenuBuilding, WithoutShowFlagsTextsAreEmptyAndNoIconIsRead) {
    write(u"box", R"({"items": {"工具": {"tip": "t", "icon": "icons\\tools.png",
                                          "items": {"记事本": {"tip": "i", "icon": "icons/pen.png"}}}}})");
    ASSERT_TRUE(presets.loadPreset(u"box", u"", u""));

    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u""}));
    EXPECT_EQ(menu.findGroup(0)->tip, u"t");
    EXPECT_EQ(itemOf(0, 0).text, u"");
    EXPECT_EQ(itemOf(0, 0).tip, u"i");
    EXPECT_EQ(menu.findGroup(0)->image, menu::RollupMenu::kNoImage);
    EXPECT_EQ(itemOf(0, 0).image, menu::RollupMenu::kNoImage);
    EXPECT_TRUE(images.lists[ImageListKind::Groups].images.empty());
    EXPECT_TRUE(images.lists[ImageListKind::Items].images.empty());
}

TEST_F(MenuBuilding, IconsThatCannotBeShownLeaveNoImage) {
    // The fake file system does not resolve paths: files stand where a read without checks would look.
    const std::u16string folder = dir + u"\\preset\\box\\";
    files.edit(folder + u"broken.png", "not an image at all");
    files.edit(folder + u"..\\secret.png", "outside the preset");
    files.edit(folder + u"C:\\secret.png", "outside the program");
    files.edit(folder + u"\\secret.png", "at the root");
    files.edit(folder + u"./dot.png", "dot image");
    write(u"box", R"({"menuIconShow": true, "items": {
        "missing": {"icon": "nowhere.png"}, "broken": {"icon": "broken.png"},
        "up": {"icon": "..\\secret.png"}, "absolute": {"icon": "C:\\secret.png"},
        "rooted": {"icon": "\\secret.png"}, "fine": {"icon": "./dot.png"}}})");
    ASSERT_TRUE(presets.loadPreset(u"box", u"", u""));

    ASSERT_EQ(menu.groupCount(), 6);
    for (int g = 0; g < 5; ++g) EXPECT_EQ(menu.findGroup(g)->image, menu::RollupMenu::kNoImage) << g;
    EXPECT_EQ(menu.findGroup(5)->image, 0);
    EXPECT_EQ(images.lists[ImageListKind::Groups].images, (std::vector<std::string>{"dot image"}));
}

TEST_F(MenuBuilding, OpenGroupIsTheLastSelectedOrAsTheMenuLeavesIt) {
    write(u"two",
          R"({"scrollSpeed": 40, "items": {"a": {}, "b": {"selected": true}, "c": {"selected": true}, "d": {}}})");
    write(u"none", R"({"items": {"a": {}, "b": {}}})");
    write(u"other", R"({"items": {"a": {}, "b": {}}})");
    menu.setSize({100, 200});

    ASSERT_TRUE(presets.loadPreset(u"none", u"", u""));
    EXPECT_EQ(menu.currentGroup(), 0);  // a new menu opens its first group
    ASSERT_TRUE(presets.loadPreset(u"two", u"", u""));
    EXPECT_EQ(menu.currentGroup(), 2);
    EXPECT_FALSE(menu.sliding());  // the slide is for the user's clicks
    ASSERT_TRUE(presets.loadPreset(u"other", u"", u""));
    EXPECT_EQ(menu.currentGroup(), menu::RollupMenu::kNoGroup);  // a rebuild opens none
}

// Switching to another program and back, a dialog, an edit: each brings the document
// back, with the group the user left open, at once.
TEST_F(MenuBuilding, EachDocumentShowsAgainTheGroupLeftOpen) {
    write(u"draw", R"({"scrollSpeed": 40, "items": {"线条": {"selected": true}, "颜色": {}, "图层": {}}})");
    write(u"draw", R"({"items": {"a": {}, "b": {}}})", u"small");
    write(u"text", R"({"menuTextShow": true, "items": {"p": {}, "q": {}}})");
    menu.setSize({100, 200});

    ASSERT_TRUE(presets.loadPreset(u"draw", u"", u""));
    EXPECT_EQ(menu.currentGroup(), 0);
    menu.setCurrentGroup(2);  // the user opens 图层
    timers.advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(presets.loadPreset(u"text", u"", u""));
    EXPECT_EQ(menu.currentGroup(), menu::RollupMenu::kNoGroup);
    menu.setCurrentGroup(1);
    ASSERT_TRUE(presets.loadPreset(u"draw", u"", u"small"));  // another document of the same preset
    EXPECT_EQ(menu.currentGroup(), menu::RollupMenu::kNoGroup);

    ASSERT_TRUE(presets.loadPreset(u"draw", u"", u""));
    EXPECT_EQ(menu.currentGroup(), 2);
    EXPECT_FALSE(menu.sliding());
    ASSERT_TRUE(presets.loadPreset(u"text", u"", u""));
    EXPECT_EQ(menu.currentGroup(), 1);

    // A new resolution builds the menu again: the group stays.
    presets.rebuildMenu();
    EXPECT_EQ(menu.currentGroup(), 1);
}

TEST_F(MenuBuilding, TheGroupLeftOpenIsFoundByNameInAnEditedDocument) {
    struct Case {
        const char* edited;
        int open;
    };
    const Case cases[] = {
        {R"({"items": {"new": {}, "a": {}, "b": {}, "c": {"selected": true}}})", 2},  // moved down by a new group
        {R"({"items": {"b": {}}})", 0},                                               // alone
        {R"({"items": {"a": {}, "renamed": {}, "c": {"selected": true}}})", 2},       // gone: selected decides
        {R"({"items": {"a": {}, "B": {}}})", menu::RollupMenu::kNoGroup},             // names are exact
    };
    write(u"q", R"({"items": {"x": {}}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        write(u"p", R"({"items": {"a": {}, "b": {}, "c": {"selected": true}}})");
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        menu.setCurrentGroup(1);  // b
        ASSERT_TRUE(presets.loadPreset(u"q", u"", u""));
        write(u"p", c.edited);
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(menu.currentGroup(), c.open);
    }
}

struct ImageSizeCase {
    int iconW;
    int iconH;
    int dpi;
    menu::Size expected;
};

TEST_F(MenuBuilding, ImageSizesAreClampedAndScaled) {
    const ImageSizeCase cases[] = {
        {0, 0, 96, {16, 16}},    {-3, 300, 96, {16, 256}}, {32, 20, 96, {32, 20}},
        {32, 20, 144, {48, 30}}, {0, 0, 144, {24, 24}},    {256, 200, 144, {256, 256}},
    };
    for (const auto& c : cases) {
        bar.dpiValue = c.dpi;
        write(u"p", R"({"icon_w": )" + std::to_string(c.iconW) + R"(, "icon_h": )" + std::to_string(c.iconH) + "}");
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(images.lists[ImageListKind::Groups].imageSize, c.expected)
            << c.iconW << "x" << c.iconH << "@" << c.dpi;
        EXPECT_EQ(images.lists[ImageListKind::Items].imageSize, c.expected);
    }
}

struct LooksCase {
    const char* document;
    int dpi;
    int groupHeight;
    int scrollSpeed;
};

TEST_F(MenuBuilding, HeaderHeightComesFromMenuHOrTheHeaderFontAndIsScaled) {
    // The fake host measures a font of N points as N pixels; a header is 14 design pixels
    // (scaled to the monitor) taller than its font.
    const LooksCase cases[] = {
        {R"({"menu_h": 30, "scrollSpeed": 40})", 96, 30, 40},
        {R"({"menu_h": 30, "scrollSpeed": 40})", 144, 45, 60},
        {R"({})", 96, 20, 0},
        {R"({"menu_h": -2})", 144, 30, 0},
        {R"({"menu_h": 30, "menusFont": {"size": 12}})", 96, 26, 0},
        {R"({"menu_h": 30, "menusFont": {"size": 12}})", 144, 21 + 12, 0},  // the host measures at the screen's DPI
    };
    for (const auto& c : cases) {
        bar.dpiValue = c.dpi;
        write(u"p", c.document);
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(menu.groupHeight(), c.groupHeight) << c.document << " @" << c.dpi;
        EXPECT_EQ(menu.scrollSpeed(), c.scrollSpeed) << c.document << " @" << c.dpi;
    }
}

TEST_F(MenuBuilding, FontsComeFromTheDocumentAndGoBackToDefaultsWithoutIt) {
    write(u"fonts", R"({"itemsFont": {"color": 255},
        "menusFont": {"font": "微软雅黑", "size": 11, "bold": true, "italic": true, "strickOut": true,
                      "underLine": true, "color": 16711680}})");
    write(u"plain", R"({"items": {}})");

    ASSERT_TRUE(presets.loadPreset(u"fonts", u"", u""));
    EXPECT_EQ(menu.itemFont(), menu::MenuFont{});  // only a colour: empty face, size 0, no styles
    EXPECT_EQ(menu.itemTextColor(), 0x0000FFu);
    EXPECT_EQ(menu.groupFont(), (menu::MenuFont{u"微软雅黑", 11, true, true, true, true}));
    EXPECT_EQ(menu.groupTextColor(), 0xFF0000u);

    ASSERT_TRUE(presets.loadPreset(u"plain", u"", u""));
    EXPECT_EQ(menu.groupFont(), menu::MenuFont{});
    EXPECT_EQ(menu.groupTextColor(), menu::kBlack);
    EXPECT_EQ(menu.itemTextColor(), menu::kBlack);
    EXPECT_EQ(menu.groupHeight(), menu::RollupMenu::kDefaultGroupHeight);
}

}  // namespace
}  // namespace tolvane::presets
