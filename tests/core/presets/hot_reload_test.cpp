// Taking up edits that other programs make to the shown document's file.
#include <gtest/gtest.h>

#include "preset_fixture.hpp"

namespace tolvane::presets {
namespace {

using std::chrono::milliseconds;

class HotReload : public PresetTest {
protected:
    void SetUp() override {
        write(u"p", R"({"menuTextShow": true, "window": {"w": 40, "h": 200}, "items": {"old": {}}})");
        ASSERT_TRUE(presets.loadPreset(u"p", u"notepad.exe", u""));
    }
    int builds() { return images.lists[menu::ImageListKind::Groups].resets; }
    // Two ticks: an edit is taken once the file stayed the same from one to the next.
    void ticks(int count = 2) {
        for (int i = 0; i < count; ++i) presets.reloadIfEdited();
    }
};

TEST_F(HotReload, AnEditIsTakenOnceTheFileSettles) {
    write(u"p", R"({"menuTextShow": true, "items": {"new": {}}})");
    presets.reloadIfEdited();
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"old"}));  // the editor may still be writing

    presets.reloadIfEdited();
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"new"}));
    EXPECT_EQ(presets.ownerApp(), u"notepad.exe");
    EXPECT_EQ(builds(), 2);
    ticks(4);
    EXPECT_EQ(builds(), 2);
}

TEST_F(HotReload, OwnSavesAndUnchangedBytesAreNoEdit) {
    presets.storeBarGeometry({60, 200}, std::nullopt);
    timers.advance(milliseconds(1000));
    ASSERT_EQ(files.writeCount, 1);
    ticks(4);

    const std::string same = fileOf(u"p");
    write(u"p", same);  // touched by another program, same bytes
    ticks(4);
    EXPECT_EQ(builds(), 1);
    EXPECT_EQ(presets.activeConfig().getIntW(u"window.w"), 60);
}

TEST_F(HotReload, ABrokenEditKeepsTheShownDocumentIsReportedOnceAndIsNotOverwritten) {
    write(u"p", "{\"items\": {\"half\": ");
    ticks(10);
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"old"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(u"preset\\p\\config.json: 第1行"), std::u16string::npos);

    // The user's edit wins over the bar's own change.
    presets.storeBarGeometry({99, 200}, std::nullopt);
    timers.advance(milliseconds(1000));
    EXPECT_EQ(fileOf(u"p"), "{\"items\": {\"half\": ");
    EXPECT_EQ(files.writeCount, 0);

    write(u"p", R"({"menuTextShow": true, "items": {"fixed": {}}})");
    ticks();
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"fixed"}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(HotReload, DisablingTheShownDocumentIsNotUndoneByASave) {
    write(u"p", R"({"enable": false, "items": {"old": {}}})");
    ticks(4);
    EXPECT_TRUE(dialogs.messages.empty());
    presets.storeBarGeometry({99, 200}, std::nullopt);
    timers.advance(milliseconds(1000));
    EXPECT_EQ(fileOf(u"p"), R"({"enable": false, "items": {"old": {}}})");
}

TEST_F(HotReload, ARemovedFileOrAnOpenDialogDefersIt) {
    files.files.erase(path(u"p"));
    ticks(4);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(builds(), 1);

    write(u"p", R"({"menuTextShow": true, "items": {"back": {}}})");
    dialogs.otherDialogOpen = true;
    ticks(4);
    EXPECT_EQ(builds(), 1);
    dialogs.otherDialogOpen = false;
    ticks();
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"back"}));
}

}  // namespace
}  // namespace tolvane::presets
