#include "tools/preset/preset_check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/preset/preset_tool.hpp"

namespace tolvane::preset {
namespace {

// The files of the fake preset folder, named as documents name them.
const std::set<std::u16string> kFiles = {u"icons/save.png", u"icons\\open.png", u"click.wav", u"brush.json",
                                         u"../shared.png"};

std::vector<std::string> check(std::string_view document) {
    FileExists exists = [](std::u16string_view name) { return kFiles.contains(std::u16string(name)); };
    std::vector<std::string> lines;
    for (const Finding& f : checkPresetDocument("config.json", document, exists)) lines.push_back(formatFinding(f, ""));
    return lines;
}

struct CheckCase {
    const char* name;
    const char* document;
    std::vector<std::string> findings;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class PresetCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(PresetCheck, ReportsEachFindingAtItsPlace) { EXPECT_EQ(check(GetParam().document), GetParam().findings); }

INSTANTIATE_TEST_SUITE_P(
    Documents, PresetCheck,
    testing::Values(
        CheckCase{"Clean",
                  R"j({"enable": true, "icon_w": 24, "menusFont": {"font": "Segoe UI", "strickOut": false},
 "window": {"w": 64}, "sound": {"onItemClick": "click.wav"}, "offsetX": "x+mw-w-24", "offsetY": "sin(30)*y",
 "items": {"文件": {"icon": "icons/save.png", "selected": true, "click": "", "items": {
   "保存": {"tip": "<b>Save</b>", "icon": "icons\\open.png", "click": "key||^s", "rclick": "self||mini"},
   "tip": {"click": "run||notepad.exe {pid}", "sound": "click.wav"}}}},
 "subMenu": {"另存为|Save As": "brush", "x": ""}})j",
                  {}},
        CheckCase{"UnknownKeysWithSuggestions",
                  "{\"minHeight\": 1,\n \"menusFont\": {\"strikeOut\": true, \"underline\": true},\n"
                  " \"frobnicate\": 2, \"items\": {\"g\": {\"tips\": \"\", \"items\": {\"i\": {\"selected\": true}}}}}",
                  {"config.json:1:2: minHeight: unknown key; did you mean \"mxnHeight\"?",
                   "config.json:2:16: menusFont.strikeOut: unknown key; did you mean \"strickOut\"?",
                   "config.json:2:35: menusFont.underline: unknown key; did you mean \"underLine\"?",
                   "config.json:3:2: frobnicate: unknown key",
                   "config.json:3:35: items.g.tips: unknown key; did you mean \"tip\"?",
                   "config.json:3:63: items.g.items.i.selected: unknown key"}},
        CheckCase{"KindsThatDoNotFit",
                  R"j({"menuTextShow": "true", "icon_w": 2.5, "offsetX": 7, "items": [], "window": {"w": null}})j",
                  {"config.json:1:18: menuTextShow: expected a boolean, found a text",
                   "config.json:1:36: icon_w: expected an integer, found a real number",
                   "config.json:1:52: offsetX: expected a text, found an integer",
                   "config.json:1:64: items: expected an object, found an array",
                   "config.json:1:84: window.w: expected an integer, found null"}},
        CheckCase{"NamesPathsCannotReach",
                  R"j({"items": {"a.b": {}, "ok": {"items": {"x[1]": {}, "y]": {}, "c:\\d": {}, "fine": {}}}}})j",
                  {"config.json:1:12: items.a.b: the group name cannot be reached by a path: \".\" separates names "
                   "there",
                   "config.json:1:40: items.ok.items.x[1]: the item name cannot be reached by a path: \"[\" starts an "
                   "index there",
                   "config.json:1:52: items.ok.items.y]: the item name cannot be reached by a path: \"]\" ends an "
                   "index there",
                   "config.json:1:62: items.ok.items.c:\\d: the item name cannot be reached by a path: \"\\\" escapes "
                   "the next character there"}},
        CheckCase{"IconsOutsideTheFolderAreNotLoaded",
                  R"j({"items": {"g": {"icon": "../shared.png", "items": {"i": {"icon": "C:\\x.png"}}}}})j",
                  {"config.json:1:26: items.g.icon: the icon \"../shared.png\" is not inside the preset folder, so "
                   "the bar does not load it",
                   "config.json:1:67: items.g.items.i.icon: the icon \"C:\\x.png\" is not inside the preset folder, "
                   "so the bar does not load it"}},
        CheckCase{"FilesThatDoNotExist",
                  R"j({"sound": {"onMenuClick": "none.wav"}, "items": {"g": {"icon": "icons/open.png", "sound": "",
 "items": {"i": {"icon": "icons\\save.png", "sound": "click.wav"}}}}})j",
                  {"config.json:1:27: sound.onMenuClick: no file \"none.wav\" in the preset folder",
                   "config.json:1:64: items.g.icon: no file \"icons/open.png\" in the preset folder",
                   "config.json:2:26: items.g.items.i.icon: no file \"icons\\save.png\" in the preset folder"}},
        CheckCase{"OffsetsThatDoNotEvaluate",
                  R"j({"offsetX": "x/(mw-800)", "offsetY": ""})j",
                  {"config.json:1:13: offsetX: \"x/(mw-800)\" does not evaluate (tried as 100/(800-800), with the "
                   "window at 100,100 sized 800x600 and the bar 64x300)",
                   "config.json:1:38: offsetY: \"\" does not evaluate (tried as , with the window at 100,100 sized "
                   "800x600 and the bar 64x300)"}},
        CheckCase{"TitlePatternsAndDocumentNames",
                  R"j({"subMenu": {"(unclosed": "brush", "a": "../up", "b": "sub\\x", "c": "C:x", "d": "nul",
 "e": "Com1.txt", "f": "missing", "g": 5}})j",
                  {"config.json:1:14: subMenu.(unclosed: the title pattern does not compile",
                   "config.json:1:41: subMenu.a: the document name \"../up\" would leave the preset folder",
                   "config.json:1:55: subMenu.b: the document name \"sub\\x\" would leave the preset folder",
                   "config.json:1:70: subMenu.c: the document name \"C:x\" would leave the preset folder",
                   "config.json:1:82: subMenu.d: the document name \"nul\" is no plain file name (a device name, "
                   "wildcard, control character, or a trailing dot or space), so the bar refuses it",
                   "config.json:2:7: subMenu.e: the document name \"Com1.txt\" is no plain file name (a device name, "
                   "wildcard, control character, or a trailing dot or space), so the bar refuses it",
                   "config.json:2:24: subMenu.f: no document \"missing.json\" in the preset folder",
                   "config.json:2:40: subMenu.g: expected a text, found an integer"}},
        CheckCase{
            "Actions",
            R"j({"items": {"g": {"click": "frob||1", "rclick": "run", "items": {
"a": {"click": "self||quit"}, "b": {"click": "window||close"}, "c": {"click": "key||^{F55}"},
"d": {"click": "key||{ENTER}~%(fa)", "rclick": "web||https://example.com/"}}}}})j",
            {"config.json:1:27: items.g.click: unknown action \"frob\"; the actions are self, key, run, web "
             "and window",
             "config.json:1:48: items.g.rclick: the action \"run\" needs a value after \"||\"",
             "config.json:2:16: items.g.items.a.click: \"self\" does nothing with \"quit\"; it takes exit or "
             "mini",
             "config.json:2:46: items.g.items.b.click: \"window\" does nothing with \"close\"; it takes top or "
             "opacity",
             "config.json:2:79: items.g.items.c.click: the keys \"^{F55}\" are not sent: unknown key name in braces "
             "at character 2"}},
        CheckCase{"RepeatedNames",
                  "{\"items\": {\"g\": {\"tip\": \"a\"},\n\"g\": {\"tip\": \"b\"}}}",
                  {"config.json:2:1: items.g: the name is used again; this value replaces the one on line 1"}},
        CheckCase{"ParseErrorAtItsPlace",
                  "{\n  \"a\": 1,\n  \"b\" x: 2\n}",
                  {"config.json:3:7: the document does not parse: badStructure (-4)"}},
        CheckCase{"UnclosedDocument", "{\"a\": {\n", {"config.json:2:1: the document does not parse: unclosed (-5)"}},
        CheckCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF{\"frob\": 1}", {"config.json:1:2: frob: unknown key"}},
        CheckCase{"EmptyFile", "", {"config.json: the file is empty"}},
        CheckCase{"NotAnObject", "[1, 2]", {"config.json:1:1: the document is not an object"}},
        CheckCase{"InvalidUtf8",
                  "{\"items\": {\"\xE6\x96\x87\xFF\": {}}}",
                  {"config.json:1:14: the file is not valid UTF-8 here; the bar reads such bytes as U+FFFD"}}));

class PresetCheckFolder : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tolvane_preset_check_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir / "icons");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return tools::runPresetTool(args, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PresetCheckFolder, EveryDocumentIsCheckedInNameOrder) {
    write("icons/a.png", "png");
    write("config.json", R"j({"items": {"g": {"icon": "icons\\a.png"}}, "subMenu": {"x": "b"}})j");
    write("b.json", R"j({"items": {"g": {"icon": "icons/b.png"}}})j");
    write("a.JSON", "{\"delay\": true}");
    write("notes.txt", "{not json");
    std::string folder = dir.string();
    EXPECT_EQ(run({"check", folder}), tools::kExitFailed);
    EXPECT_EQ(out.str(), folder + "/a.JSON:1:11: delay: expected an integer, found a boolean\n" + folder +
                             "/b.json:1:26: items.g.icon: no file \"icons/b.png\" in the preset folder\n");
    EXPECT_NE(err.str().find("2 findings"), std::string::npos) << err.str();
}

TEST_F(PresetCheckFolder, ACleanFolderExitsZeroAndPrintsNothing) {
    write("config.json", "{\"items\": {}}");
    EXPECT_EQ(run({"check", dir.string() + "/"}), tools::kExitOk);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

TEST_F(PresetCheckFolder, FolderErrors) {
    EXPECT_EQ(run({"check", dir.string()}), tools::kExitFailed);
    EXPECT_EQ(out.str(), dir.string() + "/config.json: the preset has no main document\n");
    EXPECT_EQ(run({"check", (dir / "missing").string()}), tools::kExitFailed);
    EXPECT_NE(out.str().find("cannot list the preset folder"), std::string::npos) << out.str();
    EXPECT_EQ(run({"check"}), tools::kExitUsage);
    EXPECT_EQ(run({"check", "a", "b"}), tools::kExitUsage);
}

}  // namespace
}  // namespace tolvane::preset
