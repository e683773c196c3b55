// "菜单字体" and "项目字体" from the bar's context menu: each opens the font dialog on the
// bar's own font for its part, writes the choice under its own key of the shown preset,
// and the bar draws with it at once; a cancelled dialog changes nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bar_fixture.hpp"
#include "core/presets/preset_fonts.hpp"
#include "fakes/recording_menu_painter.hpp"

namespace tolvane::shell {
namespace {

using platform::FontChoice;

const FontChoice kHeadersFont{{u"宋体", 9, true}, 0x000000FF};
const FontChoice kItemsFontBefore{{u"Tahoma", 8, false, true}, 0x0000FF00};
const FontChoice kChosen{{u"微软雅黑", 12, false, false, true, false}, 0x00FF8000};

struct CommandCase {
    const char* name;
    BarCommand command;
    std::u16string_view key;
    FontChoice before;  // the font of that part before the choice
    std::u16string_view otherKey;
    FontChoice other;  // the other part's font, which stays
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class BarFontCommands : public BarTest, public testing::WithParamInterface<CommandCase> {
protected:
    const std::u16string notepadConfig = dir + u"\\preset\\notepad\\config.json";

    BarFontCommands() {
        writePreset(u"notepad",
                    uR"({"followWindow": true, "offsetX": "x+mw", "offsetY": "y", "window": {"w": 43, "h": 252},
                    "delay": 0, "menuTextShow": true, "itemTextShow": true,
                    "menusFont": {"font": "宋体", "size": 9, "bold": true, "color": 255},
                    "itemsFont": {"font": "Tahoma", "size": 8, "italic": true, "color": 65280},
                    "items": {"文件": {"selected": true, "items": {"新建": {}}}}})");
    }

    // Shows notepad's preset.
    void showNotepad() {
        start();
        ticks(1);
        ASSERT_EQ(state.shown.activePreset, u"notepad");
        menu.setSize({35, 244});
    }
    // Chooses the command from the context menu of the first header.
    void choose(BarCommand command) {
        menus.answer = command;
        const menu::Rect header = menu.layout().headers.at(0).rect;
        const menu::Point middle{header.left + header.width / 2, header.top + header.height / 2};
        menu.rightPress(middle);
        menu.rightRelease(middle);
        ASSERT_FALSE(menus.answer) << "the context menu did not open";
    }
    std::string file() const { return files.files.at(notepadConfig); }
    json::JsonDocument saved() const {
        json::JsonDocument document;
        EXPECT_TRUE(document.loadTextW(text::utf8ToUtf16(file())));
        return document;
    }
    fakes::PaintRecord painted() const {
        fakes::RecordingMenuPainter painter;
        menu.paint(painter);
        return painter.record;
    }
};

TEST_P(BarFontCommands, AChosenFontGoesUnderItsOwnKeyAndShowsOnTheBar) {
    const CommandCase& c = GetParam();
    showNotepad();
    dialogs.fontAnswer = kChosen;
    const int writesBefore = files.writeCount;

    choose(c.command);

    ASSERT_EQ(dialogs.fontDialogsOpened.size(), 1u);
    EXPECT_EQ(dialogs.fontDialogsOpened[0], c.before);  // opens on the bar's own font for that part
    EXPECT_GT(files.writeCount, writesBefore);          // saved at once, not after a delay
    const json::JsonDocument document = saved();
    EXPECT_EQ(presets::fontChoiceOf(document, c.key), kChosen);
    EXPECT_EQ(presets::fontChoiceOf(document, c.otherKey), c.other);

    const bool headers = c.key == presets::kMenusFont;
    const FontChoice& headersNow = headers ? kChosen : kHeadersFont;
    const FontChoice& itemsNow = headers ? kItemsFontBefore : kChosen;
    const fakes::PaintRecord record = painted();
    ASSERT_FALSE(record.all<fakes::PaintedHeader>().empty());
    ASSERT_FALSE(record.all<fakes::PaintedItem>().empty());
    const fakes::PaintedHeader header = record.all<fakes::PaintedHeader>().front();
    const fakes::PaintedItem item = record.all<fakes::PaintedItem>().front();
    EXPECT_EQ(header.text, u"文件");
    EXPECT_EQ(header.font, headersNow.font);
    EXPECT_EQ(header.textColor, headersNow.color);
    EXPECT_EQ(item.text, u"新建");
    EXPECT_EQ(item.font, itemsNow.font);
    EXPECT_EQ(item.textColor, itemsNow.color);
    // The header's height follows the headers' font (the fake measures a font's pixels by its points).
    EXPECT_EQ(menu.groupHeight(), menu::kGroupFontMargin + headersNow.font.sizePoints);
}

TEST_P(BarFontCommands, CancellingTheDialogChangesNothing) {
    showNotepad();
    dialogs.fontAnswer.reset();
    const std::string before = file();
    const int writesBefore = files.writeCount;
    const menu::MenuFont headersBefore = menu.groupFont();
    const menu::MenuFont itemsBefore = menu.itemFont();
    const int heightBefore = menu.groupHeight();

    choose(GetParam().command);

    EXPECT_EQ(dialogs.fontDialogsOpened.size(), 1u);
    EXPECT_EQ(files.writeCount, writesBefore);
    EXPECT_EQ(menu.groupFont(), headersBefore);
    EXPECT_EQ(menu.itemFont(), itemsBefore);
    EXPECT_EQ(menu.groupHeight(), heightBefore);
    // Nothing waits to be written later either.
    timers.advance(presets::ShownPresetController::kSaveDelay * 2);
    EXPECT_EQ(file(), before);
}

INSTANTIATE_TEST_SUITE_P(Commands, BarFontCommands,
                         testing::Values(CommandCase{"MenuFont", BarCommand::ChangeMenuFont, presets::kMenusFont,
                                                     kHeadersFont, presets::kItemsFont, kItemsFontBefore},
                                         CommandCase{"ItemFont", BarCommand::ChangeItemFont, presets::kItemsFont,
                                                     kItemsFontBefore, presets::kMenusFont, kHeadersFont}),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::shell
