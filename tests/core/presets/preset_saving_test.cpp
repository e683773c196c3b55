// Saving the shown document: lossless text, only on change, to the file it was read
// from, atomically, deferred after size changes; fonts chosen by the user.
#include <gtest/gtest.h>

#include "core/presets/preset_fonts.hpp"
#include "core/presets/preset_text.hpp"
#include "core/text/encoding.hpp"
#include "preset_fixture.hpp"

namespace tolvane::presets {
namespace {

using std::chrono::milliseconds;

class PresetSaving : public PresetTest {
protected:
    void load(std::string_view document, std::u16string_view preset = u"p") {
        write(preset, document);
        ASSERT_TRUE(presets.loadPreset(preset, u"", u""));
    }
    void changeSomething() { presets.activeConfig().setIntW(u"delay", presets.activeConfig().getIntW(u"delay") + 1); }
};

TEST_F(PresetSaving, TextSurvivesLoadSaveLoadWithEscapesAndCharactersOutsideCodePage936) {
    // \u escapes, a surrogate pair among them, next to characters written as they are.
    load(R"({"menuTextShow": true, "itemTextShow": true, "items": {
        "\u4e2d文 😀": {"tip": "\ud83d\ude00 \u00e9t\u00e9", "items": {
            "한국어 Ångström": {"tip": "line\nbreak \"quoted\" back\\slash"}}}}})");
    const std::u16string group = u"中文 😀";
    const std::u16string tip = u"😀 été";
    const std::u16string item = u"한국어 Ångström";
    const std::u16string itemTip = u"line\r\nbreak \"quoted\" back\\slash";
    auto expectShown = [&] {
        EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{group}));
        EXPECT_EQ(menu.findGroup(0)->tip, tip);
        EXPECT_EQ(itemOf(0, 0).text, item);
        EXPECT_EQ(itemOf(0, 0).tip, itemTip);
    };
    expectShown();

    for (int cycle = 0; cycle < 3; ++cycle) {
        changeSomething();
        ASSERT_TRUE(presets.saveActiveConfig());
        const std::string& saved = fileOf(u"p");
        EXPECT_EQ(saved.find("\\u"), std::string::npos);  // characters, never escapes
        EXPECT_NE(saved.find(text::utf16ToUtf8(group)), std::string::npos);
        EXPECT_FALSE(saved.starts_with("\xEF\xBB\xBF"));     // no byte-order mark
        EXPECT_NE(saved.find("\r\n\t"), std::string::npos);  // indented for people who edit it
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        expectShown();
    }
}

TEST_F(PresetSaving, OnlyAChangedDocumentIsWritten) {
    load("{\n  \"window\": {\"w\": 50, \"h\": 300},\n  \"items\": {}\n}");
    const std::string byHand = fileOf(u"p");

    EXPECT_TRUE(presets.saveActiveConfig());
    presets.storeBarGeometry({50, 300}, std::nullopt);  // the size it already has
    EXPECT_FALSE(presets.savePending());
    timers.advance(milliseconds(5000));
    EXPECT_EQ(files.writeCount, 0);
    EXPECT_EQ(fileOf(u"p"), byHand);

    changeSomething();
    EXPECT_TRUE(presets.saveActiveConfig());
    EXPECT_EQ(files.writeCount, 1);
    EXPECT_TRUE(presets.saveActiveConfig());
    EXPECT_EQ(files.writeCount, 1);
}

TEST_F(PresetSaving, ASaveGoesToTheFileTheDocumentWasReadFrom) {
    load(R"({"items": {}})", u"shown");
    write(u"shown", "{\"a\": @}", u"broken");
    EXPECT_FALSE(presets.loadPreset(u"shown", u"", u"broken"));
    write(u"other", R"({"enable": false})");
    EXPECT_FALSE(presets.loadPreset(u"other", u"", u""));

    changeSomething();
    ASSERT_TRUE(presets.saveActiveConfig());
    EXPECT_EQ(files.writeCount, 1);
    EXPECT_NE(fileOf(u"shown").find("delay"), std::string::npos);
    EXPECT_EQ(fileOf(u"shown", u"broken"), "{\"a\": @}");
    EXPECT_EQ(fileOf(u"other"), R"({"enable": false})");
}

TEST_F(PresetSaving, AFailedWriteKeepsTheOldFileAndTheNextSaveTriesAgain) {
    load(R"({"items": {}})");
    const std::string before = fileOf(u"p");
    files.readOnly.insert(path(u"p"));

    changeSomething();
    EXPECT_FALSE(presets.saveActiveConfig());
    EXPECT_EQ(fileOf(u"p"), before);

    files.readOnly.clear();
    EXPECT_TRUE(presets.saveActiveConfig());
    EXPECT_NE(fileOf(u"p").find("delay"), std::string::npos);
}

TEST_F(PresetSaving, ADocumentThatWouldNotReadBackIsNotWritten) {
    load(R"({"tip": "a\ud83d"})");  // half a surrogate pair: UTF-8 cannot carry it
    const std::string before = fileOf(u"p");
    changeSomething();
    EXPECT_FALSE(presets.saveActiveConfig());
    EXPECT_EQ(fileOf(u"p"), before);
}

TEST_F(PresetSaving, SizeChangesWithinASecondGiveOneWrite) {
    load(R"({"window": {"w": 40, "h": 200}})");
    presets.storeBarGeometry({60, 200}, std::nullopt);
    timers.advance(milliseconds(600));
    presets.storeBarGeometry({70, 210}, std::nullopt);  // pushes the save back
    timers.advance(milliseconds(999));
    EXPECT_EQ(files.writeCount, 0);
    EXPECT_TRUE(presets.savePending());

    timers.advance(milliseconds(1));
    EXPECT_EQ(files.writeCount, 1);
    EXPECT_FALSE(presets.savePending());
    EXPECT_TRUE(presets.loadPreset(u"p", u"", u""));
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.w"), 70);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.h"), 210);

    timers.advance(milliseconds(5000));
    EXPECT_EQ(files.writeCount, 1);
}

TEST_F(PresetSaving, SizesAreStoredAs96DpiPixels) {
    bar.dpiValue = 144;
    load(R"({"window": {"w": 40, "h": 200}})");
    bar.rect = {10, 10, 150, 301};  // the user sized the bar
    placement.storeUserGeometry();
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.w"), 100);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.h"), 201);

    // The bar sized from them reports a size that stores as the same values: no second write.
    placement.applyWindowGeometry();
    EXPECT_EQ(bar.rect.width, 150);
    EXPECT_EQ(bar.rect.height, 302);
    timers.advance(milliseconds(1000));
    placement.storeUserGeometry();
    EXPECT_FALSE(presets.savePending());
    EXPECT_EQ(files.writeCount, 1);
}

TEST_F(PresetSaving, PositionsAreStoredInScreenPixelsWhenAsked) {
    bar.dpiValue = 144;
    load(R"({"window": {"w": 40, "h": 200, "x": 5, "y": 5}})");
    presets.storeBarGeometry({100, 200}, std::nullopt);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.x"), 5);
    presets.storeBarGeometry({100, 200}, platform::Point{-8, 30});
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.x"), -8);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.y"), 30);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.w"), 100);
    timers.advance(milliseconds(1000));
    EXPECT_EQ(files.writeCount, 1);
}

TEST_F(PresetSaving, SwitchingPresetsSavesAWaitingChangeFirst) {
    load(R"({"window": {"w": 40, "h": 200}})", u"first");
    write(u"second", R"({"items": {}})");
    presets.storeBarGeometry({80, 200}, std::nullopt);
    ASSERT_TRUE(presets.loadPreset(u"second", u"", u""));
    EXPECT_NE(fileOf(u"first").find("80"), std::string::npos);
    timers.advance(milliseconds(2000));
    EXPECT_EQ(files.writeCount, 1);
}

TEST_F(PresetSaving, ChangeFontStartsFromTheDocumentAndWritesAllSevenKeys) {
    load(R"({"itemsFont": {"font": "宋体", "size": 9, "color": 255, "bold": true}})");
    const platform::FontChoice chosen{{u"微软雅黑", 12, true, false, true, false}, 0x00FF00};
    dialogs.fontAnswer = chosen;

    presets.changeFont(kMenusFont);
    presets.changeFont(kItemsFont);

    ASSERT_EQ(dialogs.fontDialogsOpened.size(), 2u);
    EXPECT_EQ(dialogs.fontDialogsOpened[0], platform::FontChoice{});  // the document had no menusFont
    EXPECT_EQ(dialogs.fontDialogsOpened[1], (platform::FontChoice{{u"宋体", 9, true, false, false, false}, 255}));
    EXPECT_EQ(menu.groupFont(), chosen.font);
    EXPECT_EQ(menu.groupTextColor(), chosen.color);
    EXPECT_EQ(menu.groupHeight(), 14 + 12);
    EXPECT_EQ(menu.itemFont(), chosen.font);
    EXPECT_EQ(files.writeCount, 2);  // each choice is saved at once

    ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
    const json::JsonDocument& saved = presets.activeConfig();
    EXPECT_EQ(saved.countOfW(u"menusFont"), 7);
    EXPECT_EQ(saved.getTextW(u"menusFont.font"), u"微软雅黑");
    EXPECT_EQ(saved.getIntW(u"menusFont.size"), 12);
    EXPECT_EQ(saved.getIntW(u"menusFont.color"), 0x00FF00);
    EXPECT_TRUE(saved.getBoolW(u"menusFont.bold"));
    EXPECT_FALSE(saved.getBoolW(u"menusFont.italic"));
    EXPECT_TRUE(saved.getBoolW(u"menusFont.underLine"));
    EXPECT_FALSE(saved.getBoolW(u"menusFont.strickOut"));
    EXPECT_EQ(fontChoiceOf(saved, kItemsFont), chosen);
}

TEST_F(PresetSaving, CancellingTheFontDialogChangesNothing) {
    load(R"({"items": {}})");
    dialogs.fontAnswer.reset();
    presets.changeFont(kMenusFont);
    EXPECT_EQ(dialogs.fontDialogsOpened.size(), 1u);
    EXPECT_FALSE(presets.activeConfig().hasKeyW(u"menusFont"));
    EXPECT_EQ(menu.groupFont(), menu::MenuFont{});
    EXPECT_EQ(files.writeCount, 0);
}

TEST_F(PresetSaving, AFontChosenWhileAnotherDocumentWasLoadedIsDropped) {
    load(R"({"items": {}})", u"first");
    write(u"second", R"({"items": {}})");
    dialogs.fontAnswer = platform::FontChoice{{u"Arial", 10}, 0};
    dialogs.whileOpen = [&] { ASSERT_TRUE(presets.loadPreset(u"second", u"", u"")); };
    presets.changeFont(kMenusFont);
    EXPECT_FALSE(presets.activeConfig().hasKeyW(u"menusFont"));
    EXPECT_EQ(files.writeCount, 0);
}

// One member stored into a preset file, as the settings window and the preset list do.
TEST_F(PresetSaving, AMemberStoredIntoTheShownDocumentIsShownAndSavedWithAWaitingSizeChange) {
    load(R"({"window": {"w": 40, "h": 200}, "items": {"a": {}}})");
    presets.storeBarGeometry({60, 200}, std::nullopt);

    ASSERT_TRUE(presets.storeInt(path(u"P"), u"opacity", 120));  // the path as another caller spells it
    EXPECT_EQ(shown.opacity, 120);
    EXPECT_EQ(bar.opacity, 120);
    EXPECT_FALSE(presets.savePending());
    json::JsonDocument saved;
    ASSERT_EQ(parsePresetText(saved, presetTextOf(fileOf(u"p"))).code, json::JsonParseError::success);
    EXPECT_EQ(saved.getIntW(u"opacity"), 120);
    EXPECT_EQ(saved.getIntW(u"window.w"), 60);
    EXPECT_TRUE(saved.hasKeyW(u"items.a"));
}

TEST_F(PresetSaving, AMemberStoredIntoAnotherPresetKeepsEveryOtherMemberAndTheShownDocument) {
    load(R"({"items": {}})", u"shown");
    write(u"other", R"({"名": "值 😀", "items": {"b": {"click": "k||^c"}}, "enable": true})");

    ASSERT_TRUE(presets.storeBool(path(u"other"), u"enable", false));
    json::JsonDocument stored;
    ASSERT_EQ(parsePresetText(stored, presetTextOf(fileOf(u"other"))).code, json::JsonParseError::success);
    EXPECT_FALSE(stored.getBoolW(u"enable"));
    EXPECT_EQ(stored.getTextW(u"名"), u"值 😀");
    EXPECT_EQ(stored.getTextW(u"items.b.click"), u"k||^c");
    EXPECT_LT(fileOf(u"other").find("名"), fileOf(u"other").find("enable"));  // members keep their order
    EXPECT_EQ(shown.activePreset, u"shown");
}

TEST_F(PresetSaving, AMemberIsNotStoredIntoAFileThatIsMissingBrokenOrEditedMeanwhile) {
    load(R"({"items": {}})", u"shown");
    write(u"broken", "{\"a\": @}");
    EXPECT_FALSE(presets.storeBool(path(u"missing"), u"enable", true));
    EXPECT_FALSE(presets.storeBool(path(u"broken"), u"enable", true));
    EXPECT_EQ(fileOf(u"broken"), "{\"a\": @}");
    EXPECT_FALSE(files.exists(path(u"missing")));

    write(u"shown", R"({"items": {}, "by": "another program"})");
    EXPECT_FALSE(presets.storeInt(path(u"shown"), u"opacity", 100));
    EXPECT_EQ(fileOf(u"shown"), R"({"items": {}, "by": "another program"})");
}

}  // namespace
}  // namespace tolvane::presets
