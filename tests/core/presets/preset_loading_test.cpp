// Loading a preset document: what a load commits, what a failed load leaves alone, and
// how failures are reported.
#include <gtest/gtest.h>

#include "core/presets/preset_names.hpp"
#include "preset_fixture.hpp"

namespace tolvane::presets {
namespace {

constexpr std::string_view kShown = R"({"menuTextShow": true, "minWidth": 30, "maxHeight": 500, "opacity": 200,
    "items": {"shown": {"items": {"one": {}}}}})";

class PresetLoading : public PresetTest {
protected:
    // The preset "shown" is on screen; the test then tries to load another.
    void showFirst() {
        write(u"shown", kShown);
        ASSERT_TRUE(presets.loadPreset(u"shown", u"notepad.exe", u""));
        log.clear();
    }
    void expectShownUnchanged() {
        EXPECT_EQ(shown.activePreset, u"shown");
        EXPECT_EQ(shown.activeConfigName, u"config");
        EXPECT_EQ(shown.sizeLimits, (platform::SizeLimits{30, -1, 0, 500}));
        EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"shown"}));
        EXPECT_EQ(presets.activeConfig().getIntW(u"opacity"), 200);
        EXPECT_EQ(presets.shownPath(), path(u"shown"));
        EXPECT_EQ(presets.ownerApp(), u"notepad.exe");
        EXPECT_TRUE(log.empty()) << log.front();  // no size limits or geometry reached the bar
    }
};

TEST_F(PresetLoading, LoadCommitsNamesLimitsAndTheBar) {
    write(u"记事本", R"({"minWidth": 40, "maxWidth": 0, "mxnHeight": -5, "maxHeight": -5, "opacity": 128,
        "window": {"w": 50, "h": 300}, "items": {"g": {}}})",
          u"brush");
    bar.rect = {700, 80, 43, 252};

    ASSERT_TRUE(presets.loadPreset(u"记事本", u"mspaint.exe", u"brush"));
    EXPECT_EQ(shown.activePreset, u"记事本");
    EXPECT_EQ(shown.activeConfigName, u"brush");
    EXPECT_EQ(presets.ownerApp(), u"mspaint.exe");
    EXPECT_EQ(presets.shownPath(), path(u"记事本", u"brush"));
    // Maxima of 0 or -5 mean none; a minimum of -5 stays as read and has no effect.
    EXPECT_EQ(shown.sizeLimits, (platform::SizeLimits{40, -1, -5, -1}));
    EXPECT_EQ(bar.limits, shown.sizeLimits);
    EXPECT_EQ(bar.rect, (platform::Rect{700, 80, 50, 300}));  // the stored size where the bar stands
    EXPECT_EQ(bar.opacity, 128);
    EXPECT_EQ(log, (fakes::CallLog{"sizeLimits", "geometry"}));
}

struct DpiCase {
    int dpi;
    platform::SizeLimits limits;
    platform::Rect rect;
};

TEST_F(PresetLoading, PresetSizesAreScaledToTheBarsResolution) {
    write(u"p",
          R"({"minWidth": 40, "maxWidth": -1, "mxnHeight": 101, "maxHeight": 600, "window": {"w": 51, "h": 301}})");
    const DpiCase cases[] = {
        {96, {40, -1, 101, 600}, {10, 20, 51, 301}},
        {144, {60, -1, 152, 900}, {10, 20, 77, 452}},  // 151.5 rounds up, as MulDiv does
    };
    for (const auto& c : cases) {
        bar.dpiValue = c.dpi;
        bar.rect = {10, 20, 43, 252};
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(shown.sizeLimits, (platform::SizeLimits{40, -1, 101, 600}));  // the document's own values
        EXPECT_EQ(bar.limits, c.limits) << c.dpi;
        EXPECT_EQ(bar.rect, c.rect) << c.dpi;
    }
}

TEST_F(PresetLoading, WithoutAStoredSizeTheBarKeepsItsOwn) {
    for (const char* document : {R"({})", R"({"window": {"w": 0, "h": 300}})", R"({"window": {"w": 50}})"}) {
        write(u"p", document);
        log.clear();
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(bar.rect, (platform::Rect{0, 0, 43, 252})) << document;
        EXPECT_EQ(log, (fakes::CallLog{"sizeLimits"})) << document;
    }
}

TEST_F(PresetLoading, OpacityIsClampedToOneTo255) {
    const std::pair<const char*, int> cases[] = {
        {R"({})", 255},
        {R"({"opacity": 0})", 255},
        {R"({"opacity": -4})", 255},
        {R"({"opacity": 1})", 1},
        {R"({"opacity": 128})", 128},
        {R"({"opacity": 256})", 255},
        {R"({"opacity": 300})", 255},
    };
    for (const auto& [document, alpha] : cases) {
        write(u"p", document);
        ASSERT_TRUE(presets.loadPreset(u"p", u"", u""));
        EXPECT_EQ(bar.opacity, alpha) << document;
    }
}

TEST_F(PresetLoading, AByteOrderMarkIsSkipped) {
    write(u"bom", "\xEF\xBB\xBF{\"menuTextShow\": true, \"items\": {\"记事本\": {}}}");
    ASSERT_TRUE(presets.loadPreset(u"bom", u"", u""));
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"记事本"}));
}

TEST_F(PresetLoading, ADisabledDocumentCommitsNothing) {
    showFirst();
    write(u"off", R"({"enable": false, "minWidth": 99, "items": {"off": {}}})");
    EXPECT_FALSE(presets.loadPreset(u"off", u"calc.exe", u""));
    expectShownUnchanged();
    EXPECT_TRUE(dialogs.messages.empty());

    // Only an explicit false disables.
    write(u"on", R"({"enable": true, "items": {"on": {}}})");
    EXPECT_TRUE(presets.loadPreset(u"on", u"", u""));
}

struct FailureCase {
    const char* name;
    std::string bytes;
    bool unreadable;
    std::u16string secondLine;  // empty: no file at all
};

TEST_F(PresetLoading, AFailedLoadChangesNothingAndSaysWhereTheFileIsWrong) {
    const FailureCase cases[] = {
        {"missing", "", false, u"preset\\p\\config.json: 找不到文件"},
        {"zero length", "", false, u"preset\\p\\config.json: 文件是空的"},
        {"blanks and a byte-order mark", "\xEF\xBB\xBF \r\n", false, u"preset\\p\\config.json: 文件是空的"},
        {"unreadable", "{}", true, u"preset\\p\\config.json: 无法读取文件"},
        {"broken", "{\r\n\t\"a\": 1,\r\n\t\"b\": @\r\n}", false, u"preset\\p\\config.json: 第3行,第7列"},
        {"saved as UTF-16", std::string("\xFF\xFE{\0}\0", 6), false,
         u"preset\\p\\config.json: 文件是UTF-16编码,请另存为UTF-8"},
        {"saved as GBK", "{\"items\": {\"\xBB\xAD\xB1\xCA\": {}}}", false,
         u"preset\\p\\config.json: 文件不是UTF-8编码(看起来是GBK),请另存为UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.files.clear();
        files.unreadable.clear();
        dialogs.messages.clear();
        showFirst();
        if (std::string_view(c.name) != "missing") write(u"p", c.bytes);
        if (c.unreadable) files.unreadable.insert(path(u"p"));

        EXPECT_FALSE(presets.loadPreset(u"p", u"calc.exe", u""));
        expectShownUnchanged();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, u"json文件解析失败,请检查是否有错误\n" + c.secondLine);
        EXPECT_EQ(dialogs.messages[0].caption, u"Tolvane");
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Warning);  // the box shows the warning icon
    }
}

TEST_F(PresetLoading, AFailureIsReportedOnceUntilTheFileOrTheRequestChanges) {
    write(u"p", "{\"a\": @}");
    for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(presets.loadPreset(u"p", u"notepad.exe", u""));
    EXPECT_EQ(dialogs.messages.size(), 1u);

    EXPECT_FALSE(presets.loadPreset(u"p", u"calc.exe", u""));  // another application in front
    EXPECT_EQ(dialogs.messages.size(), 2u);

    write(u"p", "{\"a\": @@}");  // saved again, still broken
    EXPECT_FALSE(presets.loadPreset(u"p", u"calc.exe", u""));
    EXPECT_FALSE(presets.loadPreset(u"p", u"calc.exe", u""));
    EXPECT_EQ(dialogs.messages.size(), 3u);

    write(u"p", "{\"items\": {\"fixed\": {}}}");
    EXPECT_TRUE(presets.loadPreset(u"p", u"calc.exe", u""));
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

TEST_F(PresetLoading, AReportWaitsWhileAnotherDialogIsOpen) {
    write(u"p", "{\"a\": @}");
    dialogs.otherDialogOpen = true;
    EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
    EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.otherDialogOpen = false;
    EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
    EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PresetLoading, LoadsWhileTheMessageShowsOpenNoSecondMessage) {
    write(u"p", "{\"a\": @}");
    write(u"q", "{\"b\": @}");
    write(u"good", "{\"items\": {\"good\": {}}}");
    bool goodLoaded = false;
    dialogs.whileOpen = [&] {
        // The message box's own loop runs ticks that load presets.
        EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
        EXPECT_FALSE(presets.loadPreset(u"q", u"", u""));
        goodLoaded = presets.loadPreset(u"good", u"", u"");
    };
    EXPECT_FALSE(presets.loadPreset(u"p", u"", u""));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(goodLoaded);
    EXPECT_EQ(shown.activePreset, u"good");

    // The report for q waited for the first message to close.
    dialogs.whileOpen = nullptr;
    EXPECT_FALSE(presets.loadPreset(u"q", u"", u""));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find(u"preset\\q\\config.json"), std::u16string::npos);
}

TEST_F(PresetLoading, NamesThatAreNotPlainFailWithoutReadingAnything) {
    showFirst();
    // Files stand where unchecked names would lead (the fake does not resolve paths).
    for (std::u16string_view name : {u"..", u"..\\..\\x", u"a/b", u"C:", u"CON", u"nul", u"COM1", u"LPT1.json", u"AUX",
                                     u"PRN", u"a\tb", u"x.", u"a..b"}) {
        write(name, R"({"items": {"hijacked": {}}})");
        write(u"shown", R"({"items": {"hijacked": {}}})", name);
        EXPECT_FALSE(presets.loadPreset(name, u"", u"")) << std::string(name.begin(), name.end());
        EXPECT_FALSE(presets.loadPreset(u"shown", u"", name));
        EXPECT_FALSE(presets.readPresetConfig(u"shown", name));
        write(u"shown", kShown);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"shown"}));
    EXPECT_EQ(shown.activePreset, u"shown");
}

TEST_F(PresetLoading, ReadPresetConfigReplacesTheDocumentButNotTheMenu) {
    showFirst();
    write(u"shown", R"({"minWidth": 12, "items": {"other": {}}})", u"dialog");
    ASSERT_TRUE(presets.readPresetConfig(u"shown", u"dialog"));
    EXPECT_EQ(shown.activeConfigName, u"dialog");
    EXPECT_EQ(shown.sizeLimits.minWidth, 12);
    EXPECT_EQ(bar.limits.minWidth, 12);
    EXPECT_EQ(presets.activeConfig().countOfW(u"items.other"), 0);
    EXPECT_TRUE(presets.activeConfig().hasKeyW(u"items.other"));
    EXPECT_EQ(groupTexts(), (std::vector<std::u16string>{u"shown"}));
    EXPECT_EQ(presets.ownerApp(), u"notepad.exe");
}

}  // namespace
}  // namespace tolvane::presets
